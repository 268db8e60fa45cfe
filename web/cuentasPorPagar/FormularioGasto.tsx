// The new-expense dialog. It starts as the profile asks (the rate, the tax boxes, the
// project and client of a company), computes the tax until the person types one, takes
// the due date from a supplier's credit days and the expense's date, and pays at once from an account of the
// expense's currency when "Ya lo pagué" stays ticked. "Registrar gasto" first marks the
// attempt; only a form with nothing to fix sends anything.
import { useEffect, useState } from "preact/hooks";

import { usarMarco } from "../armazon/contexto";
import { Aviso } from "../armazon/kit/Aviso";
import { Boton } from "../armazon/kit/Boton";
import { CampoCasilla } from "../armazon/kit/CampoCasilla";
import { CampoFecha } from "../armazon/kit/CampoFecha";
import { CampoMoneda } from "../armazon/kit/CampoMoneda";
import { CampoMonto } from "../armazon/kit/CampoMonto";
import { CampoOpciones } from "../armazon/kit/CampoOpciones";
import { CampoTexto } from "../armazon/kit/CampoTexto";
import { ConDatos } from "../armazon/kit/ConDatos";
import { BotonCancelar, Dialogo } from "../armazon/kit/Dialogo";
import { usarAccion } from "../armazon/usarAccion";
import { usarDatos } from "../armazon/usarDatos";
import { formatearPorcentaje } from "../capaDatos/cifras";
import { montoParaEditar } from "../capaDatos/montos";
import { leerMonto } from "../capaDatos/lectorDeNumeros";
import { FormularioContacto } from "../maestros/FormularioContacto";
import { listarClientes, listarProyectos } from "../maestros";
import { usarTextos } from "../tablasDeTexto/textos";
import { listarCategorias, listarCuentasBanco } from "../tesoreria";
import {
  cambiarFechaGasto,
  cambiarTasa,
  camposDelPerfil,
  cuentaQuePaga,
  cuentasDeLaMoneda,
  datosDeForma,
  elegirProveedor,
  escribirVenceGasto,
  formaInicial,
  formaLista,
  impuestoDeForma,
  LARGOS_GASTO,
  revisarForma,
  TASAS_IVA,
  totalDeForma,
  type FormaGasto,
} from "./formularioGasto";
import { registrarGasto } from "./gastos";
import { guardarProveedor, listarProveedores } from "./proveedores";
import "./compras.css";

export function FormularioGasto({ alCerrar }: { alCerrar: () => void }) {
  const { ajustes, dinero, irA, locale } = usarMarco();
  const { t } = usarTextos();
  const correr = usarAccion();
  const perfil = ajustes.perfil;
  const campos = camposDelPerfil(perfil);
  const opciones = usarDatos(async () => {
    const [proveedores, categorias, cuentas, proyectos, clientes] = await Promise.all([
      listarProveedores(),
      listarCategorias("egreso"),
      listarCuentasBanco(),
      campos.proyectoYCliente ? listarProyectos() : Promise.resolve([]),
      campos.proyectoYCliente ? listarClientes() : Promise.resolve([]),
    ]);
    return { proveedores, categorias, cuentas, proyectos, clientes };
  }, [campos.proyectoYCliente]);
  const [forma, ponerForma] = useState<FormaGasto>(() => formaInicial(ajustes));
  const [intentado, ponerIntentado] = useState(false);
  // A due date typed that is no real day: the expense waits rather than go without one.
  const [venceMala, ponerVenceMala] = useState(false);
  const [contacto, ponerContacto] = useState(false);
  // The supplier just created in the contact dialog, chosen once the list holds it.
  const [creado, ponerCreado] = useState<string | null>(null);
  const poner = (cambio: Partial<FormaGasto>) => ponerForma((f) => ({ ...f, ...cambio }));

  const cargados = opciones.datos;
  const proveedores = cargados?.proveedores ?? [];
  const cuentas = cargados?.cuentas ?? [];
  useEffect(() => {
    const nuevo = creado === null ? undefined : cargados?.proveedores.find((p) => p.id === creado);
    if (nuevo === undefined) return;
    ponerForma((f) => elegirProveedor(f, nuevo));
    ponerCreado(null);
  }, [creado, cargados]);

  const fallas = revisarForma(forma, cuentas);
  const delaMoneda = cuentasDeLaMoneda(cuentas, forma.moneda);

  const registrar = async () => {
    ponerIntentado(true);
    if (!formaLista(fallas) || (!forma.pagado && venceMala)) return;
    const datos = datosDeForma(forma, perfil, cuentas, t("gastos.pagadoAlRegistrar"));
    const hecho = await correr(() => registrarGasto(datos), t("gastos.registrado"), "gasto");
    if (hecho) alCerrar();
  };

  const crearCuenta = () => {
    alCerrar();
    irA("bancos", "cuentas");
  };

  return (
    <Dialogo
      titulo={t("gastos.nuevo")}
      alCerrar={alCerrar}
      pie={
        <>
          <BotonCancelar />
          <Boton
            tipo="primario"
            deshabilitado={fallas.fecha || fallas.venceAntes || fallas.largo || (!forma.pagado && venceMala)}
            onClick={registrar}
          >
            {t("gastos.registrar")}
          </Boton>
        </>
      }
    >
      <ConDatos datos={opciones}>
        {({ categorias, proyectos, clientes }) => (
          <div class="campos">
            <CampoTexto
              etiqueta={t("comun.descripcion")}
              valor={forma.descripcion}
              alCambiar={(descripcion) => poner({ descripcion })}
              largo={LARGOS_GASTO.descripcion}
              ancho
              error={intentado && fallas.descripcion && t("gastos.campos.sinDescripcion")}
            />
            <div class="campo">
              <CampoOpciones
                etiqueta={t("gastos.campos.proveedor")}
                valor={forma.proveedor_id}
                ninguna={t("gastos.campos.sinProveedor")}
                opciones={proveedores.map((p) => ({ valor: p.id, texto: p.nombre }))}
                alCambiar={(id) => ponerForma((f) => elegirProveedor(f, proveedores.find((p) => p.id === id) ?? null))}
              />
              <div>
                <Boton chico tipo="fantasma" icono="plus-lg" onClick={() => ponerContacto(true)}>
                  {t("proveedores.nuevo")}
                </Boton>
              </div>
            </div>
            <CampoOpciones
              etiqueta={t("gastos.campos.categoria")}
              valor={forma.categoria_id}
              opciones={categorias.map((c) => ({ valor: c.id, texto: c.nombre }))}
              alCambiar={(categoria_id) => poner({ categoria_id })}
            />
            <CampoMonto
              etiqueta={t("comun.monto")}
              valor={leerMonto(forma.monto)}
              alCambiar={(c) => poner({ monto: montoParaEditar(c) })}
              ayuda={t("gastos.campos.ayudaMonto")}
              error={intentado && fallas.monto && t("errores.monto_invalido")}
              mayorQueCero
            />
            <CampoOpciones
              etiqueta={t("gastos.campos.iva")}
              valor={String(forma.tasa)}
              opciones={TASAS_IVA.map((tasa) => ({ valor: String(tasa), texto: formatearPorcentaje(tasa, locale) }))}
              alCambiar={(tasa) => tasa !== null && ponerForma((f) => cambiarTasa(f, Number(tasa)))}
            />
            {/* Until typed, the rate's share of the amount; typing keeps what was typed. */}
            <CampoMonto
              etiqueta={t("gastos.campos.impuesto")}
              valor={forma.impuesto === null ? (impuestoDeForma(forma) ?? 0) : leerMonto(forma.impuesto)}
              alCambiar={(c) => poner({ impuesto: montoParaEditar(c) })}
              ayuda={t("gastos.campos.ayudaImpuesto")}
              error={intentado && fallas.impuesto && t("gastos.campos.impuestoInvalido")}
              sinNegativos
            />
            <CampoMoneda etiqueta={t("comun.moneda")} valor={forma.moneda} alCambiar={(moneda) => poner({ moneda })} />
            <CampoFecha
              etiqueta={t("comun.fecha")}
              valor={forma.fecha}
              alCambiar={(fecha) => ponerForma((f) => cambiarFechaGasto(f, fecha))}
              requerida
            />
            <div class="tarjeta campos fila-entera">
              <CampoCasilla
                etiqueta={t("gastos.campos.yaLoPague")}
                marcada={forma.pagado}
                alCambiar={(pagado) => poner({ pagado })}
              />
              {forma.pagado ? (
                delaMoneda.length === 0 ? (
                  <div class="fila-entera">
                    <Aviso
                      clase="atencion"
                      titulo={t("gastos.sinCuenta", { moneda: forma.moneda })}
                      accion={
                        <Boton icono="bank" onClick={crearCuenta}>
                          {t("gastos.crearCuenta")}
                        </Boton>
                      }
                    />
                  </div>
                ) : (
                  <CampoOpciones
                    etiqueta={t("gastos.campos.pagadoDesde")}
                    valor={cuentaQuePaga(forma, cuentas)}
                    opciones={delaMoneda.map((c) => ({ valor: c.id, texto: c.nombre }))}
                    alCambiar={(cuenta_banco_id) => poner({ cuenta_banco_id })}
                  />
                )
              ) : (
                <CampoFecha
                  etiqueta={t("gastos.campos.vence")}
                  valor={forma.vence}
                  alCambiar={(vence) => ponerForma((f) => escribirVenceGasto(f, vence))}
                  alNoExistir={ponerVenceMala}
                  error={fallas.venceAntes && t("errores.vence_antes")}
                />
              )}
            </div>
            {campos.impuestos && (
              <>
                <CampoCasilla
                  etiqueta={t("gastos.campos.ivaAcreditable")}
                  marcada={forma.iva_acreditable}
                  alCambiar={(iva_acreditable) => poner({ iva_acreditable })}
                  ayuda={t("gastos.campos.ayudaIvaAcreditable")}
                />
                <CampoCasilla
                  etiqueta={t("gastos.campos.deducible")}
                  marcada={forma.deducible}
                  alCambiar={(deducible) => poner({ deducible })}
                  ayuda={t("gastos.campos.ayudaDeducible")}
                />
                <CampoTexto
                  etiqueta={t("gastos.campos.numero")}
                  valor={forma.numero}
                  alCambiar={(numero) => poner({ numero })}
                  largo={LARGOS_GASTO.numero}
                />
              </>
            )}
            {campos.proyectoYCliente && (
              <>
                <CampoOpciones
                  etiqueta={t("gastos.campos.proyecto")}
                  valor={forma.proyecto_id}
                  ninguna={t("gastos.campos.sinProyecto")}
                  opciones={proyectos.map((p) => ({ valor: p.id, texto: p.nombre }))}
                  alCambiar={(proyecto_id) => poner({ proyecto_id })}
                />
                <CampoOpciones
                  etiqueta={t("gastos.campos.cliente")}
                  valor={forma.cliente_id}
                  ninguna={t("gastos.campos.ningunCliente")}
                  opciones={clientes.map((c) => ({ valor: c.id, texto: c.nombre }))}
                  alCambiar={(cliente_id) => poner({ cliente_id })}
                />
              </>
            )}
            <CampoTexto
              etiqueta={t("comun.notas")}
              valor={forma.notas}
              alCambiar={(notas) => poner({ notas })}
              lineas={3}
              largo={LARGOS_GASTO.notas}
              ancho
            />
            <p class="fila-entera">
              <strong>{`${t("gastos.total")}: ${dinero(totalDeForma(forma), forma.moneda)}`}</strong>
            </p>
          </div>
        )}
      </ConDatos>
      {contacto && (
        <FormularioContacto
          clase="proveedor"
          guardar={guardarProveedor}
          alGuardar={ponerCreado}
          alCerrar={() => ponerContacto(false)}
        />
      )}
    </Dialogo>
  );
}
