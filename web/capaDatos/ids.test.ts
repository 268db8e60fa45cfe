import { describe, expect, it } from "vitest";
import { bytesUuidV7, idAlAzar, nuevoId, textoUuid } from "./ids";

const FORMA = /^[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe("nuevoId", () => {
  it("keeps the stored text form, with version 7 and the RFC variant", () => {
    for (let i = 0; i < 200; i++) expect(nuevoId()).toMatch(FORMA);
  });

  it("carries the creation time in its first 48 bits", () => {
    const antes = Date.now();
    const id = nuevoId();
    const ms = parseInt(id.slice(0, 8) + id.slice(9, 13), 16);
    expect(ms).toBeGreaterThanOrEqual(antes);
    expect(ms).toBeLessThanOrEqual(Date.now() + 1);
  });

  it("rises strictly, also many to a millisecond", () => {
    const ids = Array.from({ length: 20000 }, () => nuevoId());
    for (let i = 1; i < ids.length; i++) expect(ids[i]! > ids[i - 1]!).toBe(true);
    expect(new Set(ids).size).toBe(ids.length);
  });
});

describe("idAlAzar", () => {
  it("is random version-4 text, with no time in it", () => {
    const ids = Array.from({ length: 200 }, () => idAlAzar());
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(new Set(ids.map((id) => id.slice(0, 8))).size).toBeGreaterThan(190);
  });
});

describe("bytesUuidV7", () => {
  const azar = (n: number) => new Uint8Array(10).fill(n);
  const texto = (ms: number, a: Uint8Array) => textoUuid(bytesUuidV7(ms, a));

  it.each([
    ["the same millisecond", [5e12, 5e12, 5e12]],
    ["a clock that went back", [6e12, 6e12 - 1000, 6e12 - 5]],
  ])("keeps the order through %s", (_caso, tiempos) => {
    const ids = tiempos.map((t) => texto(t, azar(0xff)));
    expect(ids[1]! > ids[0]!).toBe(true);
    expect(ids[2]! > ids[1]!).toBe(true);
  });

  it("moves the stamp on when the counter of a millisecond runs out", () => {
    const ms = 7e12;
    let anterior = texto(ms, azar(0xff));
    for (let i = 0; i < 5000; i++) {
      const id = texto(ms, azar(0xff));
      expect(id > anterior).toBe(true);
      expect(id).toMatch(FORMA);
      anterior = id;
    }
    expect(parseInt(anterior.slice(0, 8) + anterior.slice(9, 13), 16)).toBeGreaterThan(ms);
  });

  it("writes the time big-endian", () => {
    expect(texto(8e12 + 0x0123456789, azar(0)).slice(0, 13)).toBe(
      (8e12 + 0x0123456789)
        .toString(16)
        .padStart(12, "0")
        .replace(/^(.{8})/, "$1-"),
    );
  });
});
