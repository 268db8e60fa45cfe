// New record ids: time-ordered version-7 UUID text (RFC 9562). The text form is that of
// every id already stored (36 lowercase characters, hyphens at 8-4-4-4-12), so old and new
// ids live side by side; because the first 48 bits are the milliseconds since the epoch,
// ids made close together sort close together and an insert touches the right edge of
// each key index instead of a random page of it.

let ultimoMs = 0;
let secuencia = 0;

const HEX = Array.from({ length: 256 }, (_, i) => i.toString(16).padStart(2, "0"));

// The bytes of a version-7 id for the time `ms`; ids made in the same millisecond (or
// after the clock went back) keep rising through a 12-bit counter seeded at random, and
// when it runs out the stamp moves on a millisecond, so the order never breaks.
export function bytesUuidV7(ms: number, azar: Uint8Array): Uint8Array {
  if (ms > ultimoMs) {
    ultimoMs = ms;
    secuencia = ((azar[0]! << 8) | azar[1]!) & 0x7ff;
  } else {
    secuencia += 1;
    if (secuencia > 0xfff) {
      ultimoMs += 1;
      secuencia = ((azar[0]! << 8) | azar[1]!) & 0x7ff;
    }
  }
  const b = new Uint8Array(16);
  let t = ultimoMs;
  for (let i = 5; i >= 0; i--) {
    b[i] = t % 256;
    t = Math.floor(t / 256);
  }
  b[6] = 0x70 | (secuencia >> 8);
  b[7] = secuencia & 0xff;
  b[8] = 0x80 | (azar[2]! & 0x3f);
  for (let i = 9; i < 16; i++) b[i] = azar[i - 6]!;
  return b;
}

export function textoUuid(b: Uint8Array): string {
  let s = "";
  for (let i = 0; i < 16; i++) {
    if (i === 4 || i === 6 || i === 8 || i === 10) s += "-";
    s += HEX[b[i]!];
  }
  return s;
}

// An id that leaves this computer (the installation's, for the platform) tells nothing of
// when it was made: random version-4 text, as such ids always were.
export function idAlAzar(): string {
  return crypto.randomUUID();
}

export function nuevoId(): string {
  return textoUuid(bytesUuidV7(Date.now(), crypto.getRandomValues(new Uint8Array(10))));
}
