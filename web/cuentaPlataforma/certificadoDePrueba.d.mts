// Types of the test certificate maker.
export declare function hacerCertificado(hosts: string[]): { certificado: string; llave: string; borrar: () => void };
