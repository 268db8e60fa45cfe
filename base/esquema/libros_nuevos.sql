-- New books at the newest schema, in one text: every object the migrations make, in
-- the order they leave them, and the rows they write. Each table's rows come right
-- after it is made, before any of its triggers: no guard judges them, and no trigger
-- writes again what it wrote elsewhere when the migrations wrote them, which comes as
-- the rows of its own table. Written by
-- Migraciones.ElTextoDeLosLibrosNuevosEsElQueSeEscribe (ZELTO_ESCRIBIR_LIBRO=DIR);
-- never edited by hand.

CREATE TABLE zelto_ajustes (
  clave    TEXT PRIMARY KEY,
  valor    TEXT NOT NULL,
  cambiado TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_registro (
  id               INTEGER PRIMARY KEY CHECK (id = 1),
  instalacion_id   TEXT NOT NULL,
  nombre           TEXT NOT NULL,
  correo           TEXT NOT NULL,
  whatsapp         TEXT,
  velmar_usuario   TEXT,
  velmar_correo    TEXT,
  velmar_nombre    TEXT,
  velmar_empresa   TEXT,
  velmar_sesion    TEXT,
  velmar_conectado TEXT,
  creado           TEXT NOT NULL
);

CREATE TABLE zelto_contadores (
  clave     TEXT PRIMARY KEY,
  prefijo   TEXT NOT NULL,
  siguiente INTEGER NOT NULL CHECK (siguiente >= 1),
  ancho     INTEGER NOT NULL DEFAULT 5
);
INSERT INTO "zelto_contadores" ("clave", "prefijo", "siguiente", "ancho") VALUES
  ('factura', 'FAC-', 1, 5),
  ('nota_credito', 'NC-', 1, 5),
  ('cotizacion', 'COT-', 1, 5),
  ('asiento', '', 1, 6);

CREATE TABLE zelto_cuentas_contables (
  id       TEXT PRIMARY KEY,
  codigo   TEXT NOT NULL UNIQUE,
  nombre   TEXT NOT NULL,
  tipo     TEXT NOT NULL CHECK (tipo IN ('activo','pasivo','patrimonio','ingreso','gasto')),
  subtipo  TEXT,
  padre_id TEXT REFERENCES zelto_cuentas_contables(id),
  rol      TEXT UNIQUE,
  sistema  INTEGER NOT NULL DEFAULT 0,
  activa   INTEGER NOT NULL DEFAULT 1,
  creado   TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);
INSERT INTO "zelto_cuentas_contables" ("id", "codigo", "nombre", "tipo", "subtipo", "padre_id", "rol", "sistema", "activa") VALUES
  ('cc-1', '1', 'Activos', 'activo', NULL, NULL, NULL, 1, 1),
  ('cc-1.1', '1.1', 'Activos corrientes', 'activo', NULL, 'cc-1', NULL, 0, 1),
  ('cc-1.1.01', '1.1.01', 'Efectivo y equivalentes de efectivo', 'activo', 'cash', 'cc-1.1', 'efectivo', 0, 1),
  ('cc-1.1.02', '1.1.02', 'Bancos', 'activo', 'bank', 'cc-1.1', 'bancos', 0, 1),
  ('cc-1.1.03', '1.1.03', 'Cuentas por cobrar comerciales', 'activo', 'receivable', 'cc-1.1', 'cxc', 0, 1),
  ('cc-1.1.04', '1.1.04', 'Documentos por cobrar', 'activo', 'receivable', 'cc-1.1', NULL, 0, 1),
  ('cc-1.1.05', '1.1.05', 'Inventarios', 'activo', 'inventory', 'cc-1.1', NULL, 0, 1),
  ('cc-1.1.06', '1.1.06', 'Gastos pagados por anticipado', 'activo', NULL, 'cc-1.1', NULL, 0, 1),
  ('cc-1.1.07', '1.1.07', 'IVA soportado (crédito fiscal)', 'activo', 'tax', 'cc-1.1', 'iva_credito', 0, 1),
  ('cc-1.2', '1.2', 'Activos no corrientes', 'activo', NULL, 'cc-1', NULL, 0, 1),
  ('cc-1.2.01', '1.2.01', 'Propiedad, planta y equipo', 'activo', 'fixed_asset', 'cc-1.2', NULL, 0, 1),
  ('cc-1.2.02', '1.2.02', 'Depreciación acumulada', 'activo', 'contra_asset', 'cc-1.2', NULL, 0, 1),
  ('cc-1.2.03', '1.2.03', 'Activos intangibles', 'activo', NULL, 'cc-1.2', NULL, 0, 1),
  ('cc-1.2.04', '1.2.04', 'Inversiones a largo plazo', 'activo', NULL, 'cc-1.2', NULL, 0, 1),
  ('cc-2', '2', 'Pasivos', 'pasivo', NULL, NULL, NULL, 1, 1),
  ('cc-2.1', '2.1', 'Pasivos corrientes', 'pasivo', NULL, 'cc-2', NULL, 0, 1),
  ('cc-2.1.01', '2.1.01', 'Cuentas por pagar comerciales', 'pasivo', 'payable', 'cc-2.1', 'cxp', 0, 1),
  ('cc-2.1.02', '2.1.02', 'Documentos por pagar', 'pasivo', 'payable', 'cc-2.1', NULL, 0, 1),
  ('cc-2.1.03', '2.1.03', 'IVA repercutido (débito fiscal)', 'pasivo', 'tax', 'cc-2.1', 'iva_debito', 0, 1),
  ('cc-2.1.04', '2.1.04', 'Retenciones por pagar', 'pasivo', 'tax', 'cc-2.1', NULL, 0, 1),
  ('cc-2.1.05', '2.1.05', 'Remuneraciones por pagar', 'pasivo', NULL, 'cc-2.1', NULL, 0, 1),
  ('cc-2.1.06', '2.1.06', 'Cargas sociales por pagar', 'pasivo', NULL, 'cc-2.1', NULL, 0, 1),
  ('cc-2.1.07', '2.1.07', 'Anticipos de clientes', 'pasivo', NULL, 'cc-2.1', 'anticipos', 0, 1),
  ('cc-2.1.08', '2.1.08', 'Tarjetas de crédito por pagar', 'pasivo', 'credit_card', 'cc-2.1', 'tarjetas', 0, 1),
  ('cc-2.2', '2.2', 'Pasivos no corrientes', 'pasivo', NULL, 'cc-2', NULL, 0, 1),
  ('cc-2.2.01', '2.2.01', 'Préstamos bancarios a largo plazo', 'pasivo', 'loan', 'cc-2.2', NULL, 0, 1),
  ('cc-2.2.02', '2.2.02', 'Provisiones a largo plazo', 'pasivo', NULL, 'cc-2.2', NULL, 0, 1),
  ('cc-3', '3', 'Patrimonio', 'patrimonio', NULL, NULL, NULL, 1, 1),
  ('cc-3.1', '3.1', 'Capital social', 'patrimonio', NULL, 'cc-3', 'capital', 0, 1),
  ('cc-3.2', '3.2', 'Reservas', 'patrimonio', NULL, 'cc-3', NULL, 0, 1),
  ('cc-3.3', '3.3', 'Resultados acumulados', 'patrimonio', NULL, 'cc-3', 'resultados_acumulados', 0, 1),
  ('cc-3.4', '3.4', 'Resultado del período', 'patrimonio', NULL, 'cc-3', 'resultado_periodo', 0, 1),
  ('cc-4', '4', 'Ingresos', 'ingreso', NULL, NULL, NULL, 1, 1),
  ('cc-4.1', '4.1', 'Ingresos por ventas', 'ingreso', NULL, 'cc-4', NULL, 0, 1),
  ('cc-4.1.01', '4.1.01', 'Ventas de bienes', 'ingreso', 'sales', 'cc-4.1', 'ventas_bienes', 0, 1),
  ('cc-4.1.02', '4.1.02', 'Prestación de servicios', 'ingreso', 'services', 'cc-4.1', 'ventas_servicios', 0, 1),
  ('cc-4.1.03', '4.1.03', 'Devoluciones y descuentos sobre ventas', 'ingreso', 'contra_income', 'cc-4.1', 'devoluciones', 0, 1),
  ('cc-4.2', '4.2', 'Otros ingresos', 'ingreso', NULL, 'cc-4', NULL, 0, 1),
  ('cc-4.2.01', '4.2.01', 'Ingresos financieros', 'ingreso', NULL, 'cc-4.2', 'ingresos_financieros', 0, 1),
  ('cc-4.2.02', '4.2.02', 'Ganancias por diferencial cambiario', 'ingreso', NULL, 'cc-4.2', NULL, 0, 1),
  ('cc-4.2.03', '4.2.03', 'Otros ingresos varios', 'ingreso', NULL, 'cc-4.2', 'otros_ingresos', 0, 1),
  ('cc-5', '5', 'Gastos', 'gasto', NULL, NULL, NULL, 1, 1),
  ('cc-5.1', '5.1', 'Costo de ventas', 'gasto', 'cogs', 'cc-5', NULL, 0, 1),
  ('cc-5.1.01', '5.1.01', 'Costo de bienes vendidos', 'gasto', 'cogs', 'cc-5.1', NULL, 0, 1),
  ('cc-5.1.02', '5.1.02', 'Costo de servicios prestados', 'gasto', 'cogs', 'cc-5.1', NULL, 0, 1),
  ('cc-5.2', '5.2', 'Gastos operativos', 'gasto', NULL, 'cc-5', NULL, 0, 1),
  ('cc-5.2.01', '5.2.01', 'Sueldos y salarios', 'gasto', 'payroll', 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.02', '5.2.02', 'Cargas sociales', 'gasto', 'payroll', 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.03', '5.2.03', 'Alquileres', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.04', '5.2.04', 'Servicios públicos', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.05', '5.2.05', 'Honorarios profesionales', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.06', '5.2.06', 'Publicidad y mercadeo', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.07', '5.2.07', 'Depreciación', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.08', '5.2.08', 'Suministros de oficina', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.09', '5.2.09', 'Mantenimiento y reparaciones', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.2.10', '5.2.10', 'Seguros', 'gasto', NULL, 'cc-5.2', NULL, 0, 1),
  ('cc-5.3', '5.3', 'Gastos financieros', 'gasto', NULL, 'cc-5', NULL, 0, 1),
  ('cc-5.3.01', '5.3.01', 'Intereses y comisiones bancarias', 'gasto', NULL, 'cc-5.3', NULL, 0, 1),
  ('cc-5.3.02', '5.3.02', 'Pérdidas por diferencial cambiario', 'gasto', NULL, 'cc-5.3', NULL, 0, 1),
  ('cc-5.4', '5.4', 'Otros gastos', 'gasto', NULL, 'cc-5', NULL, 0, 1),
  ('cc-5.4.01', '5.4.01', 'Impuestos y patentes', 'gasto', NULL, 'cc-5.4', NULL, 0, 1),
  ('cc-5.4.02', '5.4.02', 'Gastos varios', 'gasto', NULL, 'cc-5.4', 'gastos_varios', 0, 1);

CREATE TABLE zelto_asientos (
  id          TEXT PRIMARY KEY,
  numero      INTEGER NOT NULL UNIQUE,
  fecha       TEXT NOT NULL,
  descripcion TEXT NOT NULL,
  estado      TEXT NOT NULL CHECK (estado IN ('borrador','mayorizado','revertido')),
  origen      TEXT NOT NULL,
  origen_id   TEXT,
  revierte_id TEXT REFERENCES zelto_asientos(id),
  moneda      TEXT,
  creado      TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  mayorizado  TEXT
);

CREATE INDEX zelto_asientos_fecha ON zelto_asientos (fecha);

CREATE INDEX zelto_asientos_origen ON zelto_asientos (origen, origen_id);

CREATE TABLE zelto_asiento_lineas (
  id         TEXT PRIMARY KEY,
  asiento_id TEXT NOT NULL REFERENCES zelto_asientos(id) ON DELETE CASCADE,
  orden      INTEGER NOT NULL DEFAULT 0,
  cuenta_id  TEXT NOT NULL REFERENCES zelto_cuentas_contables(id),
  debe_c     INTEGER NOT NULL DEFAULT 0 CHECK (debe_c >= 0),
  haber_c    INTEGER NOT NULL DEFAULT 0 CHECK (haber_c >= 0),
  detalle    TEXT,
  CHECK (NOT (debe_c > 0 AND haber_c > 0))
);

CREATE INDEX zelto_asiento_lineas_cuenta ON zelto_asiento_lineas (cuenta_id);

CREATE TRIGGER zelto_asiento_no_se_borra
BEFORE DELETE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado <> 'borrador'
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_lineas_alta_inmutable
BEFORE INSERT ON zelto_asiento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_asientos WHERE id = NEW.asiento_id) <> 'borrador'
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_lineas_baja_inmutable
BEFORE DELETE ON zelto_asiento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_asientos WHERE id = OLD.asiento_id) <> 'borrador'
  AND (SELECT count(*) FROM zelto_asientos WHERE id = OLD.asiento_id) > 0
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TABLE zelto_clientes (
  id                  TEXT PRIMARY KEY,
  nombre              TEXT NOT NULL,
  tipo_identificacion TEXT,
  identificacion      TEXT,
  correo              TEXT,
  telefono            TEXT,
  direccion           TEXT,
  contacto            TEXT,
  moneda              TEXT,
  dias_credito        INTEGER NOT NULL DEFAULT 0 CHECK (dias_credito >= 0),
  notas               TEXT,
  archivado           INTEGER NOT NULL DEFAULT 0,
  creado              TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_proveedores (
  id                  TEXT PRIMARY KEY,
  nombre              TEXT NOT NULL,
  tipo_identificacion TEXT,
  identificacion      TEXT,
  correo              TEXT,
  telefono            TEXT,
  direccion           TEXT,
  contacto            TEXT,
  dias_credito        INTEGER NOT NULL DEFAULT 0 CHECK (dias_credito >= 0),
  notas               TEXT,
  archivado           INTEGER NOT NULL DEFAULT 0,
  creado              TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_impuestos (
  id          TEXT PRIMARY KEY,
  nombre      TEXT NOT NULL,
  tasa        REAL NOT NULL CHECK (tasa >= 0 AND tasa <= 100),
  codigo      TEXT,
  por_defecto INTEGER NOT NULL DEFAULT 0,
  activo      INTEGER NOT NULL DEFAULT 1,
  creado      TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);
INSERT INTO "zelto_impuestos" ("id", "nombre", "tasa", "codigo", "por_defecto", "activo") VALUES
  ('imp-13', 'IVA general 13 %', 13.0, '08', 1, 1),
  ('imp-4', 'IVA reducido 4 %', 4.0, '04', 0, 1),
  ('imp-2', 'IVA reducido 2 %', 2.0, '03', 0, 1),
  ('imp-1', 'IVA reducido 1 %', 1.0, '02', 0, 1),
  ('imp-0', 'Exento', 0.0, '01', 0, 1);

CREATE TABLE zelto_productos (
  id          TEXT PRIMARY KEY,
  tipo        TEXT NOT NULL CHECK (tipo IN ('producto','servicio')),
  nombre      TEXT NOT NULL,
  descripcion TEXT,
  codigo      TEXT,
  unidad      TEXT,
  precio_c    INTEGER NOT NULL DEFAULT 0 CHECK (precio_c >= 0),
  moneda      TEXT NOT NULL,
  impuesto_id TEXT REFERENCES zelto_impuestos(id),
  recurrente  TEXT CHECK (recurrente IN ('mensual','trimestral','anual') OR recurrente IS NULL),
  activo      INTEGER NOT NULL DEFAULT 1,
  creado      TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_proyectos (
  id         TEXT PRIMARY KEY,
  nombre     TEXT NOT NULL,
  cliente_id TEXT REFERENCES zelto_clientes(id),
  activo     INTEGER NOT NULL DEFAULT 1,
  creado     TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_cuentas_banco (
  id                 TEXT PRIMARY KEY,
  nombre             TEXT NOT NULL,
  tipo               TEXT NOT NULL CHECK (tipo IN ('banco','efectivo','tarjeta','ahorro','otra')),
  moneda             TEXT NOT NULL,
  banco              TEXT,
  ultimos4           TEXT,
  saldo_inicial_c    INTEGER NOT NULL DEFAULT 0,
  fecha_inicial      TEXT,
  cuenta_contable_id TEXT NOT NULL REFERENCES zelto_cuentas_contables(id),
  alerta_minimo_c    INTEGER,
  activa             INTEGER NOT NULL DEFAULT 1,
  creado             TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_categorias (
  id                 TEXT PRIMARY KEY,
  nombre             TEXT NOT NULL,
  tipo               TEXT NOT NULL CHECK (tipo IN ('ingreso','egreso')),
  cuenta_contable_id TEXT NOT NULL REFERENCES zelto_cuentas_contables(id),
  sistema            INTEGER NOT NULL DEFAULT 0,
  activa             INTEGER NOT NULL DEFAULT 1,
  creado             TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);
INSERT INTO "zelto_categorias" ("id", "nombre", "tipo", "cuenta_contable_id", "sistema", "activa") VALUES
  ('cat-ventas', 'Ventas', 'ingreso', 'cc-4.1.02', 1, 1),
  ('cat-intereses', 'Intereses ganados', 'ingreso', 'cc-4.2.01', 0, 1),
  ('cat-otros-ingresos', 'Otros ingresos', 'ingreso', 'cc-4.2.03', 1, 1),
  ('cat-salarios', 'Salarios', 'egreso', 'cc-5.2.01', 0, 1),
  ('cat-cargas', 'Cargas sociales', 'egreso', 'cc-5.2.02', 0, 1),
  ('cat-alquiler', 'Alquiler', 'egreso', 'cc-5.2.03', 0, 1),
  ('cat-servicios', 'Servicios públicos', 'egreso', 'cc-5.2.04', 0, 1),
  ('cat-honorarios', 'Honorarios profesionales', 'egreso', 'cc-5.2.05', 0, 1),
  ('cat-publicidad', 'Publicidad y mercadeo', 'egreso', 'cc-5.2.06', 0, 1),
  ('cat-suministros', 'Suministros de oficina', 'egreso', 'cc-5.2.08', 0, 1),
  ('cat-mantenimiento', 'Mantenimiento y reparaciones', 'egreso', 'cc-5.2.09', 0, 1),
  ('cat-seguros', 'Seguros', 'egreso', 'cc-5.2.10', 0, 1),
  ('cat-comisiones', 'Comisiones bancarias', 'egreso', 'cc-5.3.01', 0, 1),
  ('cat-impuestos', 'Impuestos y patentes', 'egreso', 'cc-5.4.01', 0, 1),
  ('cat-costo', 'Costo de lo vendido', 'egreso', 'cc-5.1.01', 0, 1),
  ('cat-otros-gastos', 'Otros gastos', 'egreso', 'cc-5.4.02', 1, 1);

CREATE TABLE zelto_documentos (
  id                   TEXT PRIMARY KEY,
  tipo                 TEXT NOT NULL CHECK (tipo IN ('factura','cotizacion','nota_credito')),
  numero               TEXT,
  cliente_id           TEXT NOT NULL REFERENCES zelto_clientes(id),
  proyecto_id          TEXT REFERENCES zelto_proyectos(id),
  fecha                TEXT NOT NULL,
  vence                TEXT,
  moneda               TEXT NOT NULL,
  tipo_cambio          REAL NOT NULL DEFAULT 1 CHECK (tipo_cambio > 0),
  estado               TEXT NOT NULL CHECK (estado IN ('borrador','emitida','pagada','anulada','enviada','aceptada','rechazada','facturada')),
  subtotal_c           INTEGER NOT NULL DEFAULT 0,
  descuento_c          INTEGER NOT NULL DEFAULT 0,
  impuesto_c           INTEGER NOT NULL DEFAULT 0,
  total_c              INTEGER NOT NULL DEFAULT 0 CHECK (total_c >= 0),
  aplicado_c           INTEGER NOT NULL DEFAULT 0 CHECK (aplicado_c >= 0),
  referencia_id        TEXT REFERENCES zelto_documentos(id),
  notas                TEXT,
  terminos             TEXT,
  motivo               TEXT,
  recordatorio         TEXT,
  asiento_id           TEXT REFERENCES zelto_asientos(id),
  asiento_anulacion_id TEXT REFERENCES zelto_asientos(id),
  creado               TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  emitido              TEXT,
  anulado              TEXT,
  UNIQUE (tipo, numero),
  CHECK (aplicado_c <= total_c)
);

CREATE INDEX zelto_documentos_cliente ON zelto_documentos (cliente_id, tipo, estado);

CREATE TABLE zelto_documento_lineas (
  id            TEXT PRIMARY KEY,
  documento_id  TEXT NOT NULL REFERENCES zelto_documentos(id) ON DELETE CASCADE,
  orden         INTEGER NOT NULL DEFAULT 0,
  producto_id   TEXT REFERENCES zelto_productos(id),
  descripcion   TEXT NOT NULL,
  cantidad      REAL NOT NULL CHECK (cantidad > 0),
  precio_c      INTEGER NOT NULL CHECK (precio_c >= 0),
  descuento_pct REAL NOT NULL DEFAULT 0 CHECK (descuento_pct >= 0 AND descuento_pct <= 100),
  impuesto_id   TEXT REFERENCES zelto_impuestos(id),
  tasa          REAL NOT NULL DEFAULT 0,
  subtotal_c    INTEGER NOT NULL,
  descuento_c   INTEGER NOT NULL DEFAULT 0,
  impuesto_c    INTEGER NOT NULL DEFAULT 0,
  total_c       INTEGER NOT NULL
);

CREATE TRIGGER zelto_documento_inmutable
BEFORE UPDATE ON zelto_documentos
FOR EACH ROW
WHEN OLD.estado NOT IN ('borrador','enviada','aceptada','rechazada')
  AND OLD.tipo IN ('factura','nota_credito')
  AND (NEW.numero IS NOT OLD.numero
    OR NEW.cliente_id IS NOT OLD.cliente_id
    OR NEW.fecha IS NOT OLD.fecha
    OR NEW.moneda IS NOT OLD.moneda
    OR NEW.tipo_cambio IS NOT OLD.tipo_cambio
    OR NEW.total_c IS NOT OLD.total_c
    OR NEW.subtotal_c IS NOT OLD.subtotal_c
    OR NEW.impuesto_c IS NOT OLD.impuesto_c
    OR NEW.descuento_c IS NOT OLD.descuento_c)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_documento_no_se_borra
BEFORE DELETE ON zelto_documentos
FOR EACH ROW
WHEN OLD.estado NOT IN ('borrador','enviada','aceptada','rechazada')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_doc_lineas_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_documentos WHERE id = NEW.documento_id)
  NOT IN ('borrador','enviada','aceptada','rechazada')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_doc_lineas_cambio
BEFORE UPDATE ON zelto_documento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_documentos WHERE id = OLD.documento_id)
  NOT IN ('borrador','enviada','aceptada','rechazada')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_doc_lineas_baja
BEFORE DELETE ON zelto_documento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_documentos WHERE id = OLD.documento_id)
  NOT IN ('borrador','enviada','aceptada','rechazada')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TABLE zelto_cobros (
  id                   TEXT PRIMARY KEY,
  cliente_id           TEXT NOT NULL REFERENCES zelto_clientes(id),
  fecha                TEXT NOT NULL,
  monto_c              INTEGER NOT NULL CHECK (monto_c > 0),
  moneda               TEXT NOT NULL,
  tipo_cambio          REAL NOT NULL DEFAULT 1 CHECK (tipo_cambio > 0),
  metodo               TEXT NOT NULL,
  referencia           TEXT,
  cuenta_banco_id      TEXT NOT NULL REFERENCES zelto_cuentas_banco(id),
  notas                TEXT,
  asiento_id           TEXT REFERENCES zelto_asientos(id),
  asiento_anulacion_id TEXT REFERENCES zelto_asientos(id),
  anulado              TEXT,
  creado               TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_aplicaciones (
  id           TEXT PRIMARY KEY,
  cliente_id   TEXT NOT NULL REFERENCES zelto_clientes(id),
  documento_id TEXT NOT NULL REFERENCES zelto_documentos(id),
  origen       TEXT NOT NULL CHECK (origen IN ('cobro','nota_credito','saldo_favor')),
  origen_id    TEXT NOT NULL,
  monto_c      INTEGER NOT NULL CHECK (monto_c > 0),
  fecha        TEXT NOT NULL,
  asiento_id   TEXT REFERENCES zelto_asientos(id),
  anulado      TEXT,
  creado       TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE INDEX zelto_aplicaciones_doc ON zelto_aplicaciones (documento_id);

CREATE TABLE zelto_gastos (
  id                   TEXT PRIMARY KEY,
  numero               TEXT,
  proveedor_id         TEXT REFERENCES zelto_proveedores(id),
  categoria_id         TEXT NOT NULL REFERENCES zelto_categorias(id),
  proyecto_id          TEXT REFERENCES zelto_proyectos(id),
  cliente_id           TEXT REFERENCES zelto_clientes(id),
  fecha                TEXT NOT NULL,
  vence                TEXT,
  descripcion          TEXT NOT NULL,
  moneda               TEXT NOT NULL,
  tipo_cambio          REAL NOT NULL DEFAULT 1 CHECK (tipo_cambio > 0),
  subtotal_c           INTEGER NOT NULL CHECK (subtotal_c >= 0),
  tasa                 REAL NOT NULL DEFAULT 0,
  impuesto_c           INTEGER NOT NULL DEFAULT 0 CHECK (impuesto_c >= 0),
  total_c              INTEGER NOT NULL CHECK (total_c > 0),
  pagado_c             INTEGER NOT NULL DEFAULT 0 CHECK (pagado_c >= 0),
  estado               TEXT NOT NULL CHECK (estado IN ('pendiente','pagado','anulado')),
  iva_acreditable      INTEGER NOT NULL DEFAULT 1,
  deducible            INTEGER NOT NULL DEFAULT 1,
  notas                TEXT,
  motivo               TEXT,
  asiento_id           TEXT REFERENCES zelto_asientos(id),
  asiento_anulacion_id TEXT REFERENCES zelto_asientos(id),
  creado               TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  anulado              TEXT,
  CHECK (pagado_c <= total_c)
);

CREATE INDEX zelto_gastos_estado ON zelto_gastos (estado, vence);

CREATE TABLE zelto_pagos (
  id                   TEXT PRIMARY KEY,
  gasto_id             TEXT NOT NULL REFERENCES zelto_gastos(id),
  fecha                TEXT NOT NULL,
  monto_c              INTEGER NOT NULL CHECK (monto_c > 0),
  cuenta_banco_id      TEXT NOT NULL REFERENCES zelto_cuentas_banco(id),
  metodo               TEXT,
  referencia           TEXT,
  asiento_id           TEXT REFERENCES zelto_asientos(id),
  asiento_anulacion_id TEXT REFERENCES zelto_asientos(id),
  anulado              TEXT,
  creado               TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_movimientos (
  id                   TEXT PRIMARY KEY,
  cuenta_banco_id      TEXT NOT NULL REFERENCES zelto_cuentas_banco(id),
  fecha                TEXT NOT NULL,
  tipo                 TEXT NOT NULL CHECK (tipo IN ('ingreso','egreso')),
  monto_c              INTEGER NOT NULL CHECK (monto_c > 0),
  descripcion          TEXT,
  referencia           TEXT,
  categoria_id         TEXT REFERENCES zelto_categorias(id),
  origen               TEXT NOT NULL CHECK (origen IN ('manual','cobro','pago','traslado','apertura')),
  origen_id            TEXT,
  traslado_id          TEXT,
  conciliado           INTEGER NOT NULL DEFAULT 0,
  asiento_id           TEXT REFERENCES zelto_asientos(id),
  asiento_anulacion_id TEXT REFERENCES zelto_asientos(id),
  anulado              TEXT,
  creado               TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE INDEX zelto_movimientos_cuenta ON zelto_movimientos (cuenta_banco_id, fecha);

CREATE INDEX zelto_movimientos_origen ON zelto_movimientos (origen, origen_id);

CREATE TABLE zelto_lineas_banco (
  id              TEXT PRIMARY KEY,
  cuenta_banco_id TEXT NOT NULL REFERENCES zelto_cuentas_banco(id),
  fecha           TEXT NOT NULL,
  descripcion     TEXT,
  monto_c         INTEGER NOT NULL,
  referencia      TEXT,
  huella          TEXT NOT NULL,
  estado          TEXT NOT NULL CHECK (estado IN ('pendiente','conciliada','ignorada')),
  movimiento_id   TEXT REFERENCES zelto_movimientos(id),
  archivo         TEXT,
  importado       TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  UNIQUE (cuenta_banco_id, huella)
);

CREATE TABLE zelto_presupuestos (
  id           TEXT PRIMARY KEY,
  nombre       TEXT NOT NULL,
  periodo      TEXT NOT NULL CHECK (periodo IN ('mensual','trimestral','anual','personalizado')),
  desde        TEXT NOT NULL,
  hasta        TEXT NOT NULL,
  monto_c      INTEGER NOT NULL CHECK (monto_c > 0),
  moneda       TEXT NOT NULL,
  categoria_id TEXT REFERENCES zelto_categorias(id),
  creado       TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  CHECK (hasta >= desde)
);

CREATE TABLE zelto_tipos_cambio (
  id     TEXT PRIMARY KEY,
  de     TEXT NOT NULL,
  a      TEXT NOT NULL,
  tasa   REAL NOT NULL CHECK (tasa > 0),
  fecha  TEXT NOT NULL,
  creado TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),
  UNIQUE (de, a, fecha)
);

CREATE TABLE zelto_registros_fiscales (
  id         TEXT PRIMARY KEY,
  impuesto   TEXT NOT NULL CHECK (impuesto IN ('iva','renta')),
  tipo       TEXT NOT NULL CHECK (tipo IN ('declaracion','pago','saldo_favor','retencion','pago_parcial','rectificacion')),
  desde      TEXT NOT NULL,
  hasta      TEXT NOT NULL,
  monto_c    INTEGER NOT NULL CHECK (monto_c >= 0),
  moneda     TEXT NOT NULL DEFAULT 'CRC',
  numero     TEXT,
  presentado TEXT,
  pagado     TEXT,
  creado     TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE TABLE zelto_adjuntos (
  id         TEXT PRIMARY KEY,
  entidad    TEXT NOT NULL CHECK (entidad IN ('gasto','documento','movimiento')),
  entidad_id TEXT NOT NULL,
  nombre     TEXT NOT NULL,
  tipo       TEXT NOT NULL,
  tamano     INTEGER NOT NULL,
  creado     TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now'))
);

CREATE INDEX zelto_adjuntos_entidad ON zelto_adjuntos (entidad, entidad_id);

CREATE TABLE zelto_sumas_diarias (
  moneda    TEXT NOT NULL,
  cuenta_id TEXT NOT NULL,
  fecha     TEXT NOT NULL,
  debe_c    INTEGER NOT NULL,
  haber_c   INTEGER NOT NULL,
  lineas    INTEGER NOT NULL,
  PRIMARY KEY (moneda, cuenta_id, fecha)
) WITHOUT ROWID;

CREATE TRIGGER zelto_sumas_asiento_entra
AFTER UPDATE OF estado, fecha, moneda ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
  AND NOT (OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha)
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT NEW.moneda, cuenta_id, NEW.fecha, sum(debe_c), sum(haber_c), count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = NEW.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_sumas_asiento_sale
AFTER UPDATE OF estado, fecha, moneda ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
  AND NOT (NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha)
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

CREATE TRIGGER zelto_sumas_asiento_baja
BEFORE DELETE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

CREATE TRIGGER zelto_sumas_linea_alta
AFTER INSERT ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, NEW.cuenta_id, fecha, NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos
   WHERE id = NEW.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_sumas_linea_baja
AFTER DELETE ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, OLD.cuenta_id, fecha, -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos
   WHERE id = OLD.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha) IN (SELECT moneda, fecha FROM zelto_asientos WHERE id = OLD.asiento_id);
END;

CREATE TRIGGER zelto_sumas_linea_cambio
AFTER UPDATE OF asiento_id, cuenta_id, debe_c, haber_c ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, OLD.cuenta_id, fecha, -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos
   WHERE id = OLD.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  INSERT INTO zelto_sumas_diarias (moneda, cuenta_id, fecha, debe_c, haber_c, lineas)
  SELECT moneda, NEW.cuenta_id, fecha, NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos
   WHERE id = NEW.asiento_id AND estado IN ('mayorizado', 'revertido') AND moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_diarias
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha) IN (SELECT moneda, fecha FROM zelto_asientos WHERE id = OLD.asiento_id);
END;

CREATE TABLE zelto_sumas_por_origen (
  moneda           TEXT NOT NULL,
  cuenta_id        TEXT NOT NULL,
  fecha            TEXT NOT NULL,
  origen           TEXT NOT NULL,
  origen_revertido TEXT NOT NULL,
  debe_c           INTEGER NOT NULL,
  haber_c          INTEGER NOT NULL,
  lineas           INTEGER NOT NULL,
  PRIMARY KEY (moneda, cuenta_id, fecha, origen, origen_revertido)
) WITHOUT ROWID;

CREATE TRIGGER zelto_origen_asiento_entra
AFTER UPDATE OF estado, fecha, moneda, origen, revierte_id ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
  AND NOT (OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha
           AND OLD.origen IS NEW.origen AND OLD.revierte_id IS NEW.revierte_id)
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT NEW.moneda, cuenta_id, NEW.fecha, NEW.origen,
         coalesce((SELECT origen FROM zelto_asientos WHERE id = NEW.revierte_id), ''),
         sum(debe_c), sum(haber_c), count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = NEW.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_origen_asiento_sale
AFTER UPDATE OF estado, fecha, moneda, origen, revierte_id ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
  AND NOT (NEW.estado IN ('mayorizado', 'revertido') AND NEW.moneda IS NOT NULL
           AND OLD.moneda IS NEW.moneda AND OLD.fecha IS NEW.fecha
           AND OLD.origen IS NEW.origen AND OLD.revierte_id IS NEW.revierte_id)
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, OLD.origen,
         coalesce((SELECT origen FROM zelto_asientos WHERE id = OLD.revierte_id), ''),
         -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND origen = OLD.origen AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

CREATE TRIGGER zelto_origen_revertido_cambia
AFTER UPDATE OF origen ON zelto_asientos
FOR EACH ROW
WHEN OLD.origen IS NOT NEW.origen
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT r.moneda, l.cuenta_id, r.fecha, r.origen, OLD.origen,
         -sum(l.debe_c), -sum(l.haber_c), -count(*)
    FROM zelto_asientos r JOIN zelto_asiento_lineas l ON l.asiento_id = r.id
   WHERE r.revierte_id = NEW.id AND r.id <> NEW.id
     AND r.estado IN ('mayorizado', 'revertido') AND r.moneda IS NOT NULL
   GROUP BY r.moneda, l.cuenta_id, r.fecha, r.origen
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT r.moneda, l.cuenta_id, r.fecha, r.origen, NEW.origen,
         sum(l.debe_c), sum(l.haber_c), count(*)
    FROM zelto_asientos r JOIN zelto_asiento_lineas l ON l.asiento_id = r.id
   WHERE r.revierte_id = NEW.id AND r.id <> NEW.id
     AND r.estado IN ('mayorizado', 'revertido') AND r.moneda IS NOT NULL
   GROUP BY r.moneda, l.cuenta_id, r.fecha, r.origen
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen WHERE origen_revertido = OLD.origen AND lineas = 0;
END;

CREATE TRIGGER zelto_origen_asiento_baja
BEFORE DELETE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado IN ('mayorizado', 'revertido') AND OLD.moneda IS NOT NULL
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT OLD.moneda, cuenta_id, OLD.fecha, OLD.origen,
         coalesce((SELECT origen FROM zelto_asientos WHERE id = OLD.revierte_id), ''),
         -sum(debe_c), -sum(haber_c), -count(*)
    FROM zelto_asiento_lineas WHERE asiento_id = OLD.id GROUP BY cuenta_id
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE moneda = OLD.moneda AND fecha = OLD.fecha AND origen = OLD.origen AND lineas = 0
     AND cuenta_id IN (SELECT cuenta_id FROM zelto_asiento_lineas WHERE asiento_id = OLD.id);
END;

CREATE TRIGGER zelto_origen_linea_alta
AFTER INSERT ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, NEW.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = NEW.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
END;

CREATE TRIGGER zelto_origen_linea_baja
AFTER DELETE ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, OLD.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = OLD.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha, origen) IN
         (SELECT moneda, fecha, origen FROM zelto_asientos WHERE id = OLD.asiento_id);
END;

CREATE TRIGGER zelto_origen_linea_cambio
AFTER UPDATE OF asiento_id, cuenta_id, debe_c, haber_c ON zelto_asiento_lineas
FOR EACH ROW
BEGIN
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, OLD.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         -OLD.debe_c, -OLD.haber_c, -1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = OLD.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  INSERT INTO zelto_sumas_por_origen
    (moneda, cuenta_id, fecha, origen, origen_revertido, debe_c, haber_c, lineas)
  SELECT a.moneda, NEW.cuenta_id, a.fecha, a.origen, coalesce(o.origen, ''),
         NEW.debe_c, NEW.haber_c, 1
    FROM zelto_asientos a LEFT JOIN zelto_asientos o ON o.id = a.revierte_id
   WHERE a.id = NEW.asiento_id AND a.estado IN ('mayorizado', 'revertido')
     AND a.moneda IS NOT NULL
  ON CONFLICT (moneda, cuenta_id, fecha, origen, origen_revertido) DO UPDATE SET
    debe_c = debe_c + excluded.debe_c, haber_c = haber_c + excluded.haber_c,
    lineas = lineas + excluded.lineas;
  DELETE FROM zelto_sumas_por_origen
   WHERE lineas = 0 AND cuenta_id = OLD.cuenta_id
     AND (moneda, fecha, origen) IN
         (SELECT moneda, fecha, origen FROM zelto_asientos WHERE id = OLD.asiento_id);
END;

CREATE TRIGGER zelto_fecha_asiento_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_asiento_cambio
BEFORE UPDATE OF fecha ON zelto_asientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cobro_cambio
BEFORE UPDATE OF fecha ON zelto_cobros
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_gasto_cambio
BEFORE UPDATE OF fecha, vence ON zelto_gastos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_pago_cambio
BEFORE UPDATE OF fecha ON zelto_pagos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_movimiento_cambio
BEFORE UPDATE OF fecha ON zelto_movimientos
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_aplicacion_cambio
BEFORE UPDATE OF fecha ON zelto_aplicaciones
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_linea_banco_cambio
BEFORE UPDATE OF fecha ON zelto_lineas_banco
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_tipo_cambio_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_tipo_cambio_cambio
BEFORE UPDATE OF fecha ON zelto_tipos_cambio
FOR EACH ROW
WHEN (date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_presupuesto_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_presupuesto_cambio
BEFORE UPDATE OF desde, hasta ON zelto_presupuestos
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_registro_fiscal_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
  OR (NEW.presentado IS NOT NULL AND (date(NEW.presentado) IS NOT NEW.presentado OR NEW.presentado < '0001'))
  OR (NEW.pagado IS NOT NULL AND (date(NEW.pagado) IS NOT NEW.pagado OR NEW.pagado < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_registro_fiscal_cambio
BEFORE UPDATE OF desde, hasta, presentado, pagado ON zelto_registros_fiscales
FOR EACH ROW
WHEN (date(NEW.desde) IS NOT NEW.desde OR NEW.desde < '0001')
  OR (date(NEW.hasta) IS NOT NEW.hasta OR NEW.hasta < '0001')
  OR (NEW.presentado IS NOT NULL AND (date(NEW.presentado) IS NOT NEW.presentado OR NEW.presentado < '0001'))
  OR (NEW.pagado IS NOT NULL AND (date(NEW.pagado) IS NOT NEW.pagado OR NEW.pagado < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cuenta_banco_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.fecha_inicial IS NOT NULL AND (date(NEW.fecha_inicial) IS NOT NEW.fecha_inicial OR NEW.fecha_inicial < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_cuenta_banco_cambio
BEFORE UPDATE OF fecha_inicial ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.fecha_inicial IS NOT NULL AND (date(NEW.fecha_inicial) IS NOT NEW.fecha_inicial OR NEW.fecha_inicial < '0001'))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_lineas_cambio_inmutable
BEFORE UPDATE ON zelto_asiento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_asientos WHERE id = OLD.asiento_id) <> 'borrador'
  OR (SELECT estado FROM zelto_asientos WHERE id = NEW.asiento_id) <> 'borrador'
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_asiento_cuadrado
BEFORE UPDATE OF estado ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado = 'borrador' AND NEW.estado <> 'borrador' AND (
  NEW.estado <> 'mayorizado'
  OR (SELECT coalesce(sum(debe_c), 0) - coalesce(sum(haber_c), 0)
        FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) <> 0
  OR (SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) < 2
  OR (SELECT coalesce(sum(debe_c), 0) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) = 0
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_descuadrado');
END;

CREATE TRIGGER zelto_asiento_nace_borrador
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado <> 'borrador' AND (
  NEW.estado <> 'mayorizado'
  OR (SELECT coalesce(sum(debe_c), 0) - coalesce(sum(haber_c), 0)
        FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) <> 0
  OR (SELECT count(*) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) < 2
  OR (SELECT coalesce(sum(debe_c), 0) FROM zelto_asiento_lineas WHERE asiento_id = NEW.id) = 0
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_descuadrado');
END;

CREATE TRIGGER zelto_asiento_inmutable
BEFORE UPDATE ON zelto_asientos
FOR EACH ROW
WHEN OLD.estado <> 'borrador' AND NOT (
  OLD.estado = 'mayorizado' AND NEW.estado = 'revertido'
  AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha
  AND NEW.descripcion IS OLD.descripcion AND NEW.origen IS OLD.origen
  AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id
  AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado
  AND NEW.mayorizado IS OLD.mayorizado
  AND EXISTS (
    SELECT 1 FROM zelto_asientos r
     WHERE r.revierte_id = OLD.id AND r.id <> OLD.id AND r.estado = 'mayorizado'
       AND r.moneda IS OLD.moneda
       AND NOT EXISTS (
         SELECT 1 FROM zelto_asiento_lineas l
          WHERE l.asiento_id IN (OLD.id, r.id)
          GROUP BY l.cuenta_id
         HAVING sum(l.debe_c) <> sum(l.haber_c)))
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_fecha_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN (NEW.numero IS NOT NULL OR NEW.estado <> 'borrador')
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_documento_cambio
BEFORE UPDATE OF numero, fecha, vence ON zelto_documentos
FOR EACH ROW
WHEN (NEW.numero IS NOT NULL OR NEW.estado <> 'borrador')
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_fecha_documento_sale_borrador
BEFORE UPDATE OF estado ON zelto_documentos
FOR EACH ROW
WHEN OLD.estado = 'borrador' AND NEW.estado <> 'borrador'
 AND ((date(NEW.fecha) IS NOT NEW.fecha OR NEW.fecha < '0001')
  OR (NEW.vence IS NOT NULL AND (date(NEW.vence) IS NOT NEW.vence OR NEW.vence < '0001')))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_centavos_asiento_linea_alta
BEFORE INSERT ON zelto_asiento_lineas
FOR EACH ROW
WHEN typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
  OR NEW.debe_c <= -1000000000000000
  OR typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
  OR NEW.haber_c <= -1000000000000000
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_asiento_linea_cambio
BEFORE UPDATE OF debe_c, haber_c ON zelto_asiento_lineas
FOR EACH ROW
WHEN (NEW.debe_c IS NOT OLD.debe_c AND (typeof(NEW.debe_c) <> 'integer'
      OR NEW.debe_c >= 1000000000000000 OR NEW.debe_c <= -1000000000000000))
  OR (NEW.haber_c IS NOT OLD.haber_c AND (typeof(NEW.haber_c) <> 'integer'
      OR NEW.haber_c >= 1000000000000000 OR NEW.haber_c <= -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_suma_diaria_alta
BEFORE INSERT ON zelto_sumas_diarias
FOR EACH ROW
WHEN typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
  OR NEW.debe_c <= -1000000000000000
  OR typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
  OR NEW.haber_c <= -1000000000000000
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_suma_diaria_cambio
BEFORE UPDATE OF debe_c, haber_c ON zelto_sumas_diarias
FOR EACH ROW
WHEN (typeof(OLD.debe_c) = 'integer' AND OLD.debe_c < 1000000000000000
      AND OLD.debe_c > -1000000000000000
      AND (typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
           OR NEW.debe_c <= -1000000000000000))
  OR (typeof(OLD.haber_c) = 'integer' AND OLD.haber_c < 1000000000000000
      AND OLD.haber_c > -1000000000000000
      AND (typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
           OR NEW.haber_c <= -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_suma_por_origen_alta
BEFORE INSERT ON zelto_sumas_por_origen
FOR EACH ROW
WHEN typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
  OR NEW.debe_c <= -1000000000000000
  OR typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
  OR NEW.haber_c <= -1000000000000000
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_suma_por_origen_cambio
BEFORE UPDATE OF debe_c, haber_c ON zelto_sumas_por_origen
FOR EACH ROW
WHEN (typeof(OLD.debe_c) = 'integer' AND OLD.debe_c < 1000000000000000
      AND OLD.debe_c > -1000000000000000
      AND (typeof(NEW.debe_c) <> 'integer' OR NEW.debe_c >= 1000000000000000
           OR NEW.debe_c <= -1000000000000000))
  OR (typeof(OLD.haber_c) = 'integer' AND OLD.haber_c < 1000000000000000
      AND OLD.haber_c > -1000000000000000
      AND (typeof(NEW.haber_c) <> 'integer' OR NEW.haber_c >= 1000000000000000
           OR NEW.haber_c <= -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_producto_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN typeof(NEW.precio_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_producto_cambio
BEFORE UPDATE OF precio_c ON zelto_productos
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND typeof(NEW.precio_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cuenta_banco_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN typeof(NEW.saldo_inicial_c) <> 'integer'
  OR (NEW.alerta_minimo_c IS NOT NULL AND typeof(NEW.alerta_minimo_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cuenta_banco_cambio
BEFORE UPDATE OF saldo_inicial_c, alerta_minimo_c ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.saldo_inicial_c IS NOT OLD.saldo_inicial_c AND typeof(NEW.saldo_inicial_c) <> 'integer')
  OR (NEW.alerta_minimo_c IS NOT OLD.alerta_minimo_c AND NEW.alerta_minimo_c IS NOT NULL AND typeof(NEW.alerta_minimo_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN typeof(NEW.subtotal_c) <> 'integer'
  OR typeof(NEW.descuento_c) <> 'integer'
  OR typeof(NEW.impuesto_c) <> 'integer'
  OR typeof(NEW.total_c) <> 'integer'
  OR typeof(NEW.aplicado_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_cambio
BEFORE UPDATE OF subtotal_c, descuento_c, impuesto_c, total_c, aplicado_c ON zelto_documentos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND typeof(NEW.subtotal_c) <> 'integer')
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND typeof(NEW.descuento_c) <> 'integer')
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND typeof(NEW.impuesto_c) <> 'integer')
  OR (NEW.total_c IS NOT OLD.total_c AND typeof(NEW.total_c) <> 'integer')
  OR (NEW.aplicado_c IS NOT OLD.aplicado_c AND typeof(NEW.aplicado_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_linea_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN typeof(NEW.precio_c) <> 'integer'
  OR typeof(NEW.subtotal_c) <> 'integer'
  OR typeof(NEW.descuento_c) <> 'integer'
  OR typeof(NEW.impuesto_c) <> 'integer'
  OR typeof(NEW.total_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_linea_cambio
BEFORE UPDATE OF precio_c, subtotal_c, descuento_c, impuesto_c, total_c ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND typeof(NEW.precio_c) <> 'integer')
  OR (NEW.subtotal_c IS NOT OLD.subtotal_c AND typeof(NEW.subtotal_c) <> 'integer')
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND typeof(NEW.descuento_c) <> 'integer')
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND typeof(NEW.impuesto_c) <> 'integer')
  OR (NEW.total_c IS NOT OLD.total_c AND typeof(NEW.total_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cobro_cambio
BEFORE UPDATE OF monto_c ON zelto_cobros
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_aplicacion_cambio
BEFORE UPDATE OF monto_c ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN typeof(NEW.subtotal_c) <> 'integer'
  OR typeof(NEW.impuesto_c) <> 'integer'
  OR typeof(NEW.total_c) <> 'integer'
  OR typeof(NEW.pagado_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_gasto_cambio
BEFORE UPDATE OF subtotal_c, impuesto_c, total_c, pagado_c ON zelto_gastos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND typeof(NEW.subtotal_c) <> 'integer')
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND typeof(NEW.impuesto_c) <> 'integer')
  OR (NEW.total_c IS NOT OLD.total_c AND typeof(NEW.total_c) <> 'integer')
  OR (NEW.pagado_c IS NOT OLD.pagado_c AND typeof(NEW.pagado_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pago_cambio
BEFORE UPDATE OF monto_c ON zelto_pagos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimiento_cambio
BEFORE UPDATE OF monto_c ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_linea_banco_cambio
BEFORE UPDATE OF monto_c ON zelto_lineas_banco
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuesto_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuesto_cambio
BEFORE UPDATE OF monto_c ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_registro_fiscal_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN typeof(NEW.monto_c) <> 'integer'
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_registro_fiscal_cambio
BEFORE UPDATE OF monto_c ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND typeof(NEW.monto_c) <> 'integer')
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE INDEX zelto_asientos_moneda_fecha ON zelto_asientos (moneda, fecha, numero);

CREATE INDEX zelto_asientos_revierte ON zelto_asientos (revierte_id);

CREATE INDEX zelto_asiento_lineas_asiento ON zelto_asiento_lineas (asiento_id, cuenta_id, orden);

CREATE INDEX zelto_documentos_lista ON zelto_documentos (tipo, coalesce(emitido, creado), fecha);

CREATE INDEX zelto_documentos_abiertos ON zelto_documentos (tipo, estado, coalesce(vence, fecha), fecha, numero);

CREATE INDEX zelto_cobros_fecha ON zelto_cobros (fecha, creado);

CREATE INDEX zelto_aplicaciones_origen ON zelto_aplicaciones (origen, origen_id, creado, id);

CREATE INDEX zelto_gastos_fecha ON zelto_gastos (fecha, creado);

CREATE INDEX zelto_gastos_por_pagar ON zelto_gastos (estado, coalesce(vence, fecha), fecha, creado);

CREATE INDEX zelto_documentos_saldos ON zelto_documentos (tipo, estado, cliente_id, moneda, total_c, aplicado_c, vence);

CREATE INDEX zelto_gastos_saldos ON zelto_gastos (estado, moneda, total_c, pagado_c);

CREATE INDEX zelto_documentos_fecha ON zelto_documentos (tipo, fecha, estado, moneda, impuesto_c, subtotal_c, id);

CREATE INDEX zelto_documento_lineas_doc ON zelto_documento_lineas (documento_id, tasa, subtotal_c);

CREATE INDEX zelto_gastos_iva ON zelto_gastos (fecha, iva_acreditable, estado, moneda, impuesto_c);

CREATE TRIGGER zelto_ciclo_asiento_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.estado = 'borrador' AND (NEW.revierte_id IS NULL OR (NEW.revierte_id IS NOT NEW.id AND EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = NEW.revierte_id AND o.estado = 'mayorizado' AND o.moneda IS NEW.moneda) AND NOT EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.revierte_id = NEW.revierte_id AND o.id IS NOT NEW.id))))
BEGIN
  SELECT RAISE(ABORT, 'asiento_descuadrado');
END;

CREATE TRIGGER zelto_ciclo_asiento_cambio
BEFORE UPDATE ON zelto_asientos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.estado IS OLD.estado AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado AND NEW.mayorizado IS OLD.mayorizado)
  -- borrador
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.estado IS OLD.estado AND NEW.revierte_id IS OLD.revierte_id AND NEW.creado IS OLD.creado AND NEW.mayorizado IS OLD.mayorizado
    AND (OLD.revierte_id IS NULL OR NEW.moneda IS OLD.moneda))
  -- mayorización
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IN ('mayorizado')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado
    AND ((typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]') AND (OLD.revierte_id IS NULL OR EXISTS (SELECT 1 FROM zelto_asientos o WHERE o.id = OLD.revierte_id AND o.estado = 'mayorizado' AND o.moneda IS NEW.moneda))))
  -- reversa
  OR ((OLD.estado) IN ('mayorizado')
    AND (NEW.estado) IN ('revertido')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.revierte_id IS OLD.revierte_id AND NEW.moneda IS OLD.moneda AND NEW.creado IS OLD.creado AND NEW.mayorizado IS OLD.mayorizado)
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_ciclo_asiento_baja
BEFORE DELETE ON zelto_asientos
FOR EACH ROW
WHEN NOT (OLD.estado = 'borrador')
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

CREATE TRIGGER zelto_ciclo_documento_linea_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = NEW.documento_id)) = 'abierto')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_documento_linea_cambio
BEFORE UPDATE ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.documento_id IS OLD.documento_id AND NEW.orden IS OLD.orden AND NEW.producto_id IS OLD.producto_id AND NEW.descripcion IS OLD.descripcion AND NEW.cantidad IS OLD.cantidad AND NEW.precio_c IS OLD.precio_c AND NEW.descuento_pct IS OLD.descuento_pct AND NEW.impuesto_id IS OLD.impuesto_id AND NEW.tasa IS OLD.tasa AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c)
  -- línea de un documento abierto
  OR (((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = OLD.documento_id)) IN ('abierto')
    AND ((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = NEW.documento_id)) IN ('abierto'))
)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_documento_linea_baja
BEFORE DELETE ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (((SELECT CASE WHEN (d.estado = 'borrador' OR (d.tipo = 'cotizacion' AND d.estado IN ('enviada','aceptada','rechazada'))) THEN 'abierto' ELSE 'cerrado' END FROM zelto_documentos d WHERE d.id = OLD.documento_id)) IS NOT 'cerrado')
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_cobro_cambio
BEFORE UPDATE ON zelto_cobros
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.notas IS OLD.notas AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.notas IS OLD.notas AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cobro_baja
BEFORE DELETE ON zelto_cobros
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_aplicacion_cambio
BEFORE UPDATE ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.documento_id IS OLD.documento_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.monto_c IS OLD.monto_c AND NEW.fecha IS OLD.fecha AND NEW.asiento_id IS OLD.asiento_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cliente_id IS OLD.cliente_id AND NEW.documento_id IS OLD.documento_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.monto_c IS OLD.monto_c AND NEW.fecha IS OLD.fecha AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_aplicacion_baja
BEFORE DELETE ON zelto_aplicaciones
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_pago_cambio
BEFORE UPDATE ON zelto_pagos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.gasto_id IS OLD.gasto_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NULL THEN 'vigente' ELSE 'anulado' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.gasto_id IS OLD.gasto_id AND NEW.fecha IS OLD.fecha AND NEW.monto_c IS OLD.monto_c AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.metodo IS OLD.metodo AND NEW.referencia IS OLD.referencia AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_pago_baja
BEFORE DELETE ON zelto_pagos
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_movimiento_cambio
BEFORE UPDATE ON zelto_movimientos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.conciliado IS OLD.conciliado AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- conciliación
  OR ((CASE WHEN OLD.anulado IS NOT NULL THEN 'anulado' WHEN OLD.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('vigente', 'conciliado')
    AND (CASE WHEN NEW.anulado IS NOT NULL THEN 'anulado' WHEN NEW.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('vigente', 'conciliado')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.anulado IS OLD.anulado AND NEW.creado IS OLD.creado)
  -- anulación
  OR ((CASE WHEN OLD.anulado IS NOT NULL THEN 'anulado' WHEN OLD.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('vigente')
    AND (CASE WHEN NEW.anulado IS NOT NULL THEN 'anulado' WHEN NEW.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.conciliado IS OLD.conciliado AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
  -- anulación de un saldo inicial
  OR ((CASE WHEN OLD.anulado IS NOT NULL THEN 'anulado' WHEN OLD.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('conciliado')
    AND (CASE WHEN NEW.anulado IS NOT NULL THEN 'anulado' WHEN NEW.conciliado <> 0 THEN 'conciliado' ELSE 'vigente' END) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.tipo IS OLD.tipo AND NEW.monto_c IS OLD.monto_c AND NEW.descripcion IS OLD.descripcion AND NEW.referencia IS OLD.referencia AND NEW.categoria_id IS OLD.categoria_id AND NEW.origen IS OLD.origen AND NEW.origen_id IS OLD.origen_id AND NEW.traslado_id IS OLD.traslado_id AND NEW.conciliado IS OLD.conciliado AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (OLD.origen = 'apertura' AND ((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_movimiento_baja
BEFORE DELETE ON zelto_movimientos
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_linea_banco_cambio
BEFORE UPDATE ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.estado IS OLD.estado AND NEW.movimiento_id IS OLD.movimiento_id AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado)
  -- conciliación
  OR ((OLD.estado) IN ('pendiente')
    AND (NEW.estado) IN ('conciliada')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado
    AND (NEW.movimiento_id IS NOT NULL))
  -- ignorada
  OR ((OLD.estado) IN ('pendiente')
    AND (NEW.estado) IN ('ignorada')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.movimiento_id IS OLD.movimiento_id AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado)
  -- conciliación deshecha
  OR ((OLD.estado) IN ('conciliada')
    AND (NEW.estado) IN ('pendiente')
    AND NEW.id IS OLD.id AND NEW.cuenta_banco_id IS OLD.cuenta_banco_id AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.monto_c IS OLD.monto_c AND NEW.referencia IS OLD.referencia AND NEW.huella IS OLD.huella AND NEW.archivo IS OLD.archivo AND NEW.importado IS OLD.importado
    AND (NEW.movimiento_id IS NULL))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_linea_banco_baja
BEFORE DELETE ON zelto_lineas_banco
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_banco_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_banco_cambio
BEFORE UPDATE ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.nombre IS OLD.nombre AND NEW.tipo IS OLD.tipo AND NEW.moneda IS OLD.moneda AND NEW.banco IS OLD.banco AND NEW.ultimos4 IS OLD.ultimos4 AND NEW.saldo_inicial_c IS OLD.saldo_inicial_c AND NEW.fecha_inicial IS OLD.fecha_inicial AND NEW.cuenta_contable_id IS OLD.cuenta_contable_id AND NEW.alerta_minimo_c IS OLD.alerta_minimo_c AND NEW.activa IS OLD.activa AND NEW.creado IS OLD.creado)
  -- edición
  OR (('cuenta') IN ('cuenta')
    AND ('cuenta') IS ('cuenta')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.moneda IS OLD.moneda AND NEW.saldo_inicial_c IS OLD.saldo_inicial_c AND NEW.fecha_inicial IS OLD.fecha_inicial AND NEW.cuenta_contable_id IS OLD.cuenta_contable_id AND NEW.creado IS OLD.creado)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_contable_alta
BEFORE INSERT ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_contador_alta
BEFORE INSERT ON zelto_contadores
FOR EACH ROW
WHEN NOT (1)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_contador_cambio
BEFORE UPDATE ON zelto_contadores
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.clave IS OLD.clave AND NEW.prefijo IS OLD.prefijo AND NEW.siguiente IS OLD.siguiente AND NEW.ancho IS OLD.ancho)
  -- avance
  OR ((CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IN ('asiento', 'documento')
    AND (CASE WHEN NEW.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IS (CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END)
    AND NEW.clave IS OLD.clave AND NEW.prefijo IS OLD.prefijo AND NEW.ancho IS OLD.ancho
    AND (NEW.siguiente = OLD.siguiente + 1 OR NEW.siguiente < 1))
  -- numeración
  OR ((CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IN ('documento')
    AND (CASE WHEN NEW.clave = 'asiento' THEN 'asiento' ELSE 'documento' END) IS (CASE WHEN OLD.clave = 'asiento' THEN 'asiento' ELSE 'documento' END)
    AND NEW.clave IS OLD.clave AND NEW.ancho IS OLD.ancho
    AND (NEW.siguiente >= OLD.siguiente))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_contador_baja
BEFORE DELETE ON zelto_contadores
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_centavos_aplicaciones_v9_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_aplicaciones_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_asientos_v9_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_asientos_v9_cambio
BEFORE UPDATE OF moneda ON zelto_asientos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_clientes_v9_alta
BEFORE INSERT ON zelto_clientes
FOR EACH ROW
WHEN NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_clientes_v9_cambio
BEFORE UPDATE OF moneda ON zelto_clientes
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_cobros_v9_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cobros_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_cobros
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_cobros_v9_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_cobros_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio ON zelto_cobros
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_cuentas_banco_v9_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (typeof(NEW.saldo_inicial_c) = 'integer' AND NEW.saldo_inicial_c < 1000000000000000 AND NEW.saldo_inicial_c > -1000000000000000)
  OR NOT (NEW.alerta_minimo_c IS NULL OR (typeof(NEW.alerta_minimo_c) = 'integer' AND NEW.alerta_minimo_c < 1000000000000000 AND NEW.alerta_minimo_c > -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_cuentas_banco_v9_cambio
BEFORE UPDATE OF saldo_inicial_c, alerta_minimo_c ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.saldo_inicial_c IS NOT OLD.saldo_inicial_c AND NOT (typeof(NEW.saldo_inicial_c) = 'integer' AND NEW.saldo_inicial_c < 1000000000000000 AND NEW.saldo_inicial_c > -1000000000000000))
  OR (NEW.alerta_minimo_c IS NOT OLD.alerta_minimo_c AND NOT (NEW.alerta_minimo_c IS NULL OR (typeof(NEW.alerta_minimo_c) = 'integer' AND NEW.alerta_minimo_c < 1000000000000000 AND NEW.alerta_minimo_c > -1000000000000000)))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_cuentas_banco_v9_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_cuentas_banco_v9_cambio
BEFORE UPDATE OF moneda ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_lineas_v9_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0)
  OR NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0)
  OR NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0)
  OR NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0)
  OR NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documento_lineas_v9_cambio
BEFORE UPDATE OF precio_c, subtotal_c, descuento_c, impuesto_c, total_c ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0))
  OR (NEW.subtotal_c IS NOT OLD.subtotal_c AND NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0))
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0))
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0))
  OR (NEW.total_c IS NOT OLD.total_c AND NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_documento_lineas_v9_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (typeof(NEW.cantidad) IN ('integer', 'real') AND NEW.cantidad >= 0.000000001 AND NEW.cantidad < 1000000000000000)
  OR NOT (typeof(NEW.descuento_pct) IN ('integer', 'real') AND NEW.descuento_pct >= 0 AND NEW.descuento_pct <= 100)
  OR NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_documento_lineas_v9_cambio
BEFORE UPDATE OF cantidad, descuento_pct, tasa ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.cantidad IS NOT OLD.cantidad AND NOT (typeof(NEW.cantidad) IN ('integer', 'real') AND NEW.cantidad >= 0.000000001 AND NEW.cantidad < 1000000000000000))
  OR (NEW.descuento_pct IS NOT OLD.descuento_pct AND NOT (typeof(NEW.descuento_pct) IN ('integer', 'real') AND NEW.descuento_pct >= 0 AND NEW.descuento_pct <= 100))
  OR (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_impuestos_v9_alta
BEFORE INSERT ON zelto_impuestos
FOR EACH ROW
WHEN NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_impuestos_v9_cambio
BEFORE UPDATE OF tasa ON zelto_impuestos
FOR EACH ROW
WHEN (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_lineas_banco_v9_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c > -1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_lineas_banco_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_lineas_banco
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c > -1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimientos_v9_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_movimientos_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pagos_v9_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_pagos_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_pagos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuestos_v9_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_presupuestos_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_presupuestos_v9_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_presupuestos_v9_cambio
BEFORE UPDATE OF moneda ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_productos_v9_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_productos_v9_cambio
BEFORE UPDATE OF precio_c ON zelto_productos
FOR EACH ROW
WHEN (NEW.precio_c IS NOT OLD.precio_c AND NOT (typeof(NEW.precio_c) = 'integer' AND NEW.precio_c < 1000000000000000 AND NEW.precio_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_productos_v9_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_productos_v9_cambio
BEFORE UPDATE OF moneda ON zelto_productos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_centavos_registros_fiscales_v9_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_registros_fiscales_v9_cambio
BEFORE UPDATE OF monto_c ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.monto_c IS NOT OLD.monto_c AND NOT (typeof(NEW.monto_c) = 'integer' AND NEW.monto_c < 1000000000000000 AND NEW.monto_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_registros_fiscales_v9_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_registros_fiscales_v9_cambio
BEFORE UPDATE OF moneda ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_tipos_cambio_v9_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN NOT (typeof(NEW.de) = 'text' AND length(NEW.de) = 3 AND NEW.de GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.a) = 'text' AND length(NEW.a) = 3 AND NEW.a GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0.000000001 AND NEW.tasa < 1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_tipos_cambio_v9_cambio
BEFORE UPDATE OF de, a, tasa ON zelto_tipos_cambio
FOR EACH ROW
WHEN (NEW.de IS NOT OLD.de AND NOT (typeof(NEW.de) = 'text' AND length(NEW.de) = 3 AND NEW.de GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.a IS NOT OLD.a AND NOT (typeof(NEW.a) = 'text' AND length(NEW.a) = 3 AND NEW.a GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0.000000001 AND NEW.tasa < 1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE INDEX zelto_pagos_gasto ON zelto_pagos (gasto_id, anulado);

CREATE TRIGGER zelto_ciclo_cobro_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_aplicacion_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_pago_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_movimiento_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (NEW.conciliado = 0 AND NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_linea_banco_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (NEW.estado = 'pendiente' AND NEW.movimiento_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_banco_baja
BEFORE DELETE ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (NOT EXISTS (SELECT 1 FROM zelto_movimientos m WHERE m.cuenta_banco_id = OLD.id))
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_contable_cambio
BEFORE UPDATE ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.codigo IS OLD.codigo AND NEW.nombre IS OLD.nombre AND NEW.tipo IS OLD.tipo AND NEW.subtipo IS OLD.subtipo AND NEW.padre_id IS OLD.padre_id AND NEW.rol IS OLD.rol AND NEW.sistema IS OLD.sistema AND NEW.activa IS OLD.activa AND NEW.creado IS OLD.creado)
  -- cuenta libre
  OR ((CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IN ('libre')
    AND (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = NEW.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IS (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END))
  -- cuenta usada
  OR ((CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IN ('usada')
    AND (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = NEW.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END) IS (CASE WHEN EXISTS (SELECT 1 FROM zelto_asiento_lineas l JOIN zelto_asientos a ON a.id = l.asiento_id WHERE l.cuenta_id = OLD.id AND a.estado <> 'borrador') THEN 'usada' ELSE 'libre' END)
    AND NEW.codigo IS OLD.codigo AND NEW.tipo IS OLD.tipo AND NEW.padre_id IS OLD.padre_id AND NEW.rol IS OLD.rol AND NEW.sistema IS OLD.sistema)
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_cuenta_contable_baja
BEFORE DELETE ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (NOT EXISTS (SELECT 1 FROM zelto_asiento_lineas l WHERE l.cuenta_id = OLD.id))
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_clase_adjuntos_v10_alta
BEFORE INSERT ON zelto_adjuntos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.entidad IS NULL OR typeof(NEW.entidad) = 'text')
  OR NOT (NEW.entidad_id IS NULL OR typeof(NEW.entidad_id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.tamano IS NULL OR typeof(NEW.tamano) = 'integer')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_adjuntos_v10_cambio
BEFORE UPDATE OF id, entidad, entidad_id, nombre, tipo, tamano ON zelto_adjuntos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.entidad IS NOT OLD.entidad AND NOT (NEW.entidad IS NULL OR typeof(NEW.entidad) = 'text'))
  OR (NEW.entidad_id IS NOT OLD.entidad_id AND NOT (NEW.entidad_id IS NULL OR typeof(NEW.entidad_id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.tamano IS NOT OLD.tamano AND NOT (NEW.tamano IS NULL OR typeof(NEW.tamano) = 'integer'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_adjuntos_v10_alta
BEFORE INSERT ON zelto_adjuntos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_adjuntos_v10_cambio
BEFORE UPDATE OF creado ON zelto_adjuntos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_ajustes_v10_alta
BEFORE INSERT ON zelto_ajustes
FOR EACH ROW
WHEN NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text')
  OR NOT (NEW.valor IS NULL OR typeof(NEW.valor) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_ajustes_v10_cambio
BEFORE UPDATE OF clave, valor ON zelto_ajustes
FOR EACH ROW
WHEN (NEW.clave IS NOT OLD.clave AND NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text'))
  OR (NEW.valor IS NOT OLD.valor AND NOT (NEW.valor IS NULL OR typeof(NEW.valor) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_ajustes_v10_alta
BEFORE INSERT ON zelto_ajustes
FOR EACH ROW
WHEN NOT (NEW.cambiado IS NULL OR (typeof(NEW.cambiado) = 'text' AND NEW.cambiado >= '0001' AND date(NEW.cambiado) IS substr(NEW.cambiado, 1, 10) AND julianday(NEW.cambiado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_ajustes_v10_cambio
BEFORE UPDATE OF cambiado ON zelto_ajustes
FOR EACH ROW
WHEN (NEW.cambiado IS NOT OLD.cambiado AND NOT (NEW.cambiado IS NULL OR (typeof(NEW.cambiado) = 'text' AND NEW.cambiado >= '0001' AND date(NEW.cambiado) IS substr(NEW.cambiado, 1, 10) AND julianday(NEW.cambiado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_aplicaciones_v10_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text')
  OR NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text')
  OR NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_aplicaciones_v10_cambio
BEFORE UPDATE OF id, cliente_id, documento_id, origen, origen_id, fecha, asiento_id ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.documento_id IS NOT OLD.documento_id AND NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text'))
  OR (NEW.origen IS NOT OLD.origen AND NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text'))
  OR (NEW.origen_id IS NOT OLD.origen_id AND NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_aplicaciones_v10_alta
BEFORE INSERT ON zelto_aplicaciones
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_aplicaciones_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_aplicaciones
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_asiento_lineas_v10_alta
BEFORE INSERT ON zelto_asiento_lineas
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer')
  OR NOT (NEW.cuenta_id IS NULL OR typeof(NEW.cuenta_id) = 'text')
  OR NOT (NEW.detalle IS NULL OR typeof(NEW.detalle) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_asiento_lineas_v10_cambio
BEFORE UPDATE OF id, asiento_id, orden, cuenta_id, detalle ON zelto_asiento_lineas
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.orden IS NOT OLD.orden AND NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer'))
  OR (NEW.cuenta_id IS NOT OLD.cuenta_id AND NOT (NEW.cuenta_id IS NULL OR typeof(NEW.cuenta_id) = 'text'))
  OR (NEW.detalle IS NOT OLD.detalle AND NOT (NEW.detalle IS NULL OR typeof(NEW.detalle) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_asientos_v10_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'integer')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text')
  OR NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text')
  OR NOT (NEW.revierte_id IS NULL OR typeof(NEW.revierte_id) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_asientos_v10_cambio
BEFORE UPDATE OF id, numero, fecha, descripcion, estado, origen, origen_id, revierte_id, moneda ON zelto_asientos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'integer'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.origen IS NOT OLD.origen AND NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text'))
  OR (NEW.origen_id IS NOT OLD.origen_id AND NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text'))
  OR (NEW.revierte_id IS NOT OLD.revierte_id AND NOT (NEW.revierte_id IS NULL OR typeof(NEW.revierte_id) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_asientos_v10_alta
BEFORE INSERT ON zelto_asientos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
  OR NOT (NEW.mayorizado IS NULL OR (typeof(NEW.mayorizado) = 'text' AND NEW.mayorizado >= '0001' AND date(NEW.mayorizado) IS substr(NEW.mayorizado, 1, 10) AND julianday(NEW.mayorizado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_asientos_v10_cambio
BEFORE UPDATE OF creado, mayorizado ON zelto_asientos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
  OR (NEW.mayorizado IS NOT OLD.mayorizado AND NOT (NEW.mayorizado IS NULL OR (typeof(NEW.mayorizado) = 'text' AND NEW.mayorizado >= '0001' AND date(NEW.mayorizado) IS substr(NEW.mayorizado, 1, 10) AND julianday(NEW.mayorizado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_categorias_v10_alta
BEFORE INSERT ON zelto_categorias
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text')
  OR NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1)))
  OR NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_categorias_v10_cambio
BEFORE UPDATE OF id, nombre, tipo, cuenta_contable_id, sistema, activa ON zelto_categorias
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.cuenta_contable_id IS NOT OLD.cuenta_contable_id AND NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text'))
  OR (NEW.sistema IS NOT OLD.sistema AND NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1))))
  OR (NEW.activa IS NOT OLD.activa AND NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_categorias_v10_alta
BEFORE INSERT ON zelto_categorias
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_categorias_v10_cambio
BEFORE UPDATE OF creado ON zelto_categorias
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_clientes_v10_alta
BEFORE INSERT ON zelto_clientes
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text')
  OR NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text')
  OR NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text')
  OR NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text')
  OR NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text')
  OR NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_clientes_v10_cambio
BEFORE UPDATE OF id, nombre, tipo_identificacion, identificacion, correo, telefono, direccion, contacto, moneda, dias_credito, notas, archivado ON zelto_clientes
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo_identificacion IS NOT OLD.tipo_identificacion AND NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text'))
  OR (NEW.identificacion IS NOT OLD.identificacion AND NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text'))
  OR (NEW.correo IS NOT OLD.correo AND NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text'))
  OR (NEW.telefono IS NOT OLD.telefono AND NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text'))
  OR (NEW.direccion IS NOT OLD.direccion AND NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text'))
  OR (NEW.contacto IS NOT OLD.contacto AND NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.dias_credito IS NOT OLD.dias_credito AND NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.archivado IS NOT OLD.archivado AND NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_clientes_v10_alta
BEFORE INSERT ON zelto_clientes
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_clientes_v10_cambio
BEFORE UPDATE OF creado ON zelto_clientes
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_cobros_v10_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cobros_v10_cambio
BEFORE UPDATE OF id, cliente_id, fecha, moneda, metodo, referencia, cuenta_banco_id, notas, asiento_id, asiento_anulacion_id ON zelto_cobros
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.metodo IS NOT OLD.metodo AND NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_cobros_v10_alta
BEFORE INSERT ON zelto_cobros
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_cobros_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_cobros
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_contadores_v10_alta
BEFORE INSERT ON zelto_contadores
FOR EACH ROW
WHEN NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text')
  OR NOT (NEW.prefijo IS NULL OR typeof(NEW.prefijo) = 'text')
  OR NOT (NEW.siguiente IS NULL OR typeof(NEW.siguiente) = 'integer')
  OR NOT (NEW.ancho IS NULL OR typeof(NEW.ancho) = 'integer')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_contadores_v10_cambio
BEFORE UPDATE OF clave, prefijo, siguiente, ancho ON zelto_contadores
FOR EACH ROW
WHEN (NEW.clave IS NOT OLD.clave AND NOT (NEW.clave IS NULL OR typeof(NEW.clave) = 'text'))
  OR (NEW.prefijo IS NOT OLD.prefijo AND NOT (NEW.prefijo IS NULL OR typeof(NEW.prefijo) = 'text'))
  OR (NEW.siguiente IS NOT OLD.siguiente AND NOT (NEW.siguiente IS NULL OR typeof(NEW.siguiente) = 'integer'))
  OR (NEW.ancho IS NOT OLD.ancho AND NOT (NEW.ancho IS NULL OR typeof(NEW.ancho) = 'integer'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cuentas_banco_v10_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.banco IS NULL OR typeof(NEW.banco) = 'text')
  OR NOT (NEW.ultimos4 IS NULL OR typeof(NEW.ultimos4) = 'text')
  OR NOT (NEW.fecha_inicial IS NULL OR typeof(NEW.fecha_inicial) = 'text')
  OR NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text')
  OR NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cuentas_banco_v10_cambio
BEFORE UPDATE OF id, nombre, tipo, moneda, banco, ultimos4, fecha_inicial, cuenta_contable_id, activa ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.banco IS NOT OLD.banco AND NOT (NEW.banco IS NULL OR typeof(NEW.banco) = 'text'))
  OR (NEW.ultimos4 IS NOT OLD.ultimos4 AND NOT (NEW.ultimos4 IS NULL OR typeof(NEW.ultimos4) = 'text'))
  OR (NEW.fecha_inicial IS NOT OLD.fecha_inicial AND NOT (NEW.fecha_inicial IS NULL OR typeof(NEW.fecha_inicial) = 'text'))
  OR (NEW.cuenta_contable_id IS NOT OLD.cuenta_contable_id AND NOT (NEW.cuenta_contable_id IS NULL OR typeof(NEW.cuenta_contable_id) = 'text'))
  OR (NEW.activa IS NOT OLD.activa AND NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_cuentas_banco_v10_alta
BEFORE INSERT ON zelto_cuentas_banco
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_cuentas_banco_v10_cambio
BEFORE UPDATE OF creado ON zelto_cuentas_banco
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_cuentas_contables_v10_alta
BEFORE INSERT ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.subtipo IS NULL OR typeof(NEW.subtipo) = 'text')
  OR NOT (NEW.padre_id IS NULL OR typeof(NEW.padre_id) = 'text')
  OR NOT (NEW.rol IS NULL OR typeof(NEW.rol) = 'text')
  OR NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1)))
  OR NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_cuentas_contables_v10_cambio
BEFORE UPDATE OF id, codigo, nombre, tipo, subtipo, padre_id, rol, sistema, activa ON zelto_cuentas_contables
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.codigo IS NOT OLD.codigo AND NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.subtipo IS NOT OLD.subtipo AND NOT (NEW.subtipo IS NULL OR typeof(NEW.subtipo) = 'text'))
  OR (NEW.padre_id IS NOT OLD.padre_id AND NOT (NEW.padre_id IS NULL OR typeof(NEW.padre_id) = 'text'))
  OR (NEW.rol IS NOT OLD.rol AND NOT (NEW.rol IS NULL OR typeof(NEW.rol) = 'text'))
  OR (NEW.sistema IS NOT OLD.sistema AND NOT (NEW.sistema IS NULL OR (typeof(NEW.sistema) = 'integer' AND NEW.sistema IN (0, 1))))
  OR (NEW.activa IS NOT OLD.activa AND NOT (NEW.activa IS NULL OR (typeof(NEW.activa) = 'integer' AND NEW.activa IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_cuentas_contables_v10_alta
BEFORE INSERT ON zelto_cuentas_contables
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_cuentas_contables_v10_cambio
BEFORE UPDATE OF creado ON zelto_cuentas_contables
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_documento_lineas_v10_alta
BEFORE INSERT ON zelto_documento_lineas
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text')
  OR NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer')
  OR NOT (NEW.producto_id IS NULL OR typeof(NEW.producto_id) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_documento_lineas_v10_cambio
BEFORE UPDATE OF id, documento_id, orden, producto_id, descripcion, impuesto_id ON zelto_documento_lineas
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.documento_id IS NOT OLD.documento_id AND NOT (NEW.documento_id IS NULL OR typeof(NEW.documento_id) = 'text'))
  OR (NEW.orden IS NOT OLD.orden AND NOT (NEW.orden IS NULL OR typeof(NEW.orden) = 'integer'))
  OR (NEW.producto_id IS NOT OLD.producto_id AND NOT (NEW.producto_id IS NULL OR typeof(NEW.producto_id) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.impuesto_id IS NOT OLD.impuesto_id AND NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_impuestos_v10_alta
BEFORE INSERT ON zelto_impuestos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text')
  OR NOT (NEW.por_defecto IS NULL OR (typeof(NEW.por_defecto) = 'integer' AND NEW.por_defecto IN (0, 1)))
  OR NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_impuestos_v10_cambio
BEFORE UPDATE OF id, nombre, codigo, por_defecto, activo ON zelto_impuestos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.codigo IS NOT OLD.codigo AND NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text'))
  OR (NEW.por_defecto IS NOT OLD.por_defecto AND NOT (NEW.por_defecto IS NULL OR (typeof(NEW.por_defecto) = 'integer' AND NEW.por_defecto IN (0, 1))))
  OR (NEW.activo IS NOT OLD.activo AND NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_impuestos_v10_alta
BEFORE INSERT ON zelto_impuestos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_impuestos_v10_cambio
BEFORE UPDATE OF creado ON zelto_impuestos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_lineas_banco_v10_alta
BEFORE INSERT ON zelto_lineas_banco
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.huella IS NULL OR typeof(NEW.huella) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.movimiento_id IS NULL OR typeof(NEW.movimiento_id) = 'text')
  OR NOT (NEW.archivo IS NULL OR typeof(NEW.archivo) = 'text')
  OR NOT (NEW.importado IS NULL OR typeof(NEW.importado) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_lineas_banco_v10_cambio
BEFORE UPDATE OF id, cuenta_banco_id, fecha, descripcion, referencia, huella, estado, movimiento_id, archivo, importado ON zelto_lineas_banco
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.huella IS NOT OLD.huella AND NOT (NEW.huella IS NULL OR typeof(NEW.huella) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.movimiento_id IS NOT OLD.movimiento_id AND NOT (NEW.movimiento_id IS NULL OR typeof(NEW.movimiento_id) = 'text'))
  OR (NEW.archivo IS NOT OLD.archivo AND NOT (NEW.archivo IS NULL OR typeof(NEW.archivo) = 'text'))
  OR (NEW.importado IS NOT OLD.importado AND NOT (NEW.importado IS NULL OR typeof(NEW.importado) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_movimientos_v10_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text')
  OR NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text')
  OR NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text')
  OR NOT (NEW.traslado_id IS NULL OR typeof(NEW.traslado_id) = 'text')
  OR NOT (NEW.conciliado IS NULL OR (typeof(NEW.conciliado) = 'integer' AND NEW.conciliado IN (0, 1)))
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_movimientos_v10_cambio
BEFORE UPDATE OF id, cuenta_banco_id, fecha, tipo, descripcion, referencia, categoria_id, origen, origen_id, traslado_id, conciliado, asiento_id, asiento_anulacion_id ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.categoria_id IS NOT OLD.categoria_id AND NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text'))
  OR (NEW.origen IS NOT OLD.origen AND NOT (NEW.origen IS NULL OR typeof(NEW.origen) = 'text'))
  OR (NEW.origen_id IS NOT OLD.origen_id AND NOT (NEW.origen_id IS NULL OR typeof(NEW.origen_id) = 'text'))
  OR (NEW.traslado_id IS NOT OLD.traslado_id AND NOT (NEW.traslado_id IS NULL OR typeof(NEW.traslado_id) = 'text'))
  OR (NEW.conciliado IS NOT OLD.conciliado AND NOT (NEW.conciliado IS NULL OR (typeof(NEW.conciliado) = 'integer' AND NEW.conciliado IN (0, 1))))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_movimientos_v10_alta
BEFORE INSERT ON zelto_movimientos
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_movimientos_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_movimientos
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_pagos_v10_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.gasto_id IS NULL OR typeof(NEW.gasto_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text')
  OR NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text')
  OR NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_pagos_v10_cambio
BEFORE UPDATE OF id, gasto_id, fecha, cuenta_banco_id, metodo, referencia, asiento_id, asiento_anulacion_id ON zelto_pagos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.gasto_id IS NOT OLD.gasto_id AND NOT (NEW.gasto_id IS NULL OR typeof(NEW.gasto_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.cuenta_banco_id IS NOT OLD.cuenta_banco_id AND NOT (NEW.cuenta_banco_id IS NULL OR typeof(NEW.cuenta_banco_id) = 'text'))
  OR (NEW.metodo IS NOT OLD.metodo AND NOT (NEW.metodo IS NULL OR typeof(NEW.metodo) = 'text'))
  OR (NEW.referencia IS NOT OLD.referencia AND NOT (NEW.referencia IS NULL OR typeof(NEW.referencia) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_pagos_v10_alta
BEFORE INSERT ON zelto_pagos
FOR EACH ROW
WHEN NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_pagos_v10_cambio
BEFORE UPDATE OF anulado, creado ON zelto_pagos
FOR EACH ROW
WHEN (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_presupuestos_v10_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.periodo IS NULL OR typeof(NEW.periodo) = 'text')
  OR NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text')
  OR NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_presupuestos_v10_cambio
BEFORE UPDATE OF id, nombre, periodo, desde, hasta, moneda, categoria_id ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.periodo IS NOT OLD.periodo AND NOT (NEW.periodo IS NULL OR typeof(NEW.periodo) = 'text'))
  OR (NEW.desde IS NOT OLD.desde AND NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text'))
  OR (NEW.hasta IS NOT OLD.hasta AND NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.categoria_id IS NOT OLD.categoria_id AND NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_presupuestos_v10_alta
BEFORE INSERT ON zelto_presupuestos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_presupuestos_v10_cambio
BEFORE UPDATE OF creado ON zelto_presupuestos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_productos_v10_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text')
  OR NOT (NEW.unidad IS NULL OR typeof(NEW.unidad) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text')
  OR NOT (NEW.recurrente IS NULL OR typeof(NEW.recurrente) = 'text')
  OR NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_productos_v10_cambio
BEFORE UPDATE OF id, tipo, nombre, descripcion, codigo, unidad, moneda, impuesto_id, recurrente, activo ON zelto_productos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.codigo IS NOT OLD.codigo AND NOT (NEW.codigo IS NULL OR typeof(NEW.codigo) = 'text'))
  OR (NEW.unidad IS NOT OLD.unidad AND NOT (NEW.unidad IS NULL OR typeof(NEW.unidad) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.impuesto_id IS NOT OLD.impuesto_id AND NOT (NEW.impuesto_id IS NULL OR typeof(NEW.impuesto_id) = 'text'))
  OR (NEW.recurrente IS NOT OLD.recurrente AND NOT (NEW.recurrente IS NULL OR typeof(NEW.recurrente) = 'text'))
  OR (NEW.activo IS NOT OLD.activo AND NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_productos_v10_alta
BEFORE INSERT ON zelto_productos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_productos_v10_cambio
BEFORE UPDATE OF creado ON zelto_productos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_proveedores_v10_alta
BEFORE INSERT ON zelto_proveedores
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text')
  OR NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text')
  OR NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text')
  OR NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text')
  OR NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text')
  OR NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text')
  OR NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_proveedores_v10_cambio
BEFORE UPDATE OF id, nombre, tipo_identificacion, identificacion, correo, telefono, direccion, contacto, dias_credito, notas, archivado ON zelto_proveedores
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.tipo_identificacion IS NOT OLD.tipo_identificacion AND NOT (NEW.tipo_identificacion IS NULL OR typeof(NEW.tipo_identificacion) = 'text'))
  OR (NEW.identificacion IS NOT OLD.identificacion AND NOT (NEW.identificacion IS NULL OR typeof(NEW.identificacion) = 'text'))
  OR (NEW.correo IS NOT OLD.correo AND NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text'))
  OR (NEW.telefono IS NOT OLD.telefono AND NOT (NEW.telefono IS NULL OR typeof(NEW.telefono) = 'text'))
  OR (NEW.direccion IS NOT OLD.direccion AND NOT (NEW.direccion IS NULL OR typeof(NEW.direccion) = 'text'))
  OR (NEW.contacto IS NOT OLD.contacto AND NOT (NEW.contacto IS NULL OR typeof(NEW.contacto) = 'text'))
  OR (NEW.dias_credito IS NOT OLD.dias_credito AND NOT (NEW.dias_credito IS NULL OR typeof(NEW.dias_credito) = 'integer'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.archivado IS NOT OLD.archivado AND NOT (NEW.archivado IS NULL OR (typeof(NEW.archivado) = 'integer' AND NEW.archivado IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_proveedores_v10_alta
BEFORE INSERT ON zelto_proveedores
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_proveedores_v10_cambio
BEFORE UPDATE OF creado ON zelto_proveedores
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_proyectos_v10_alta
BEFORE INSERT ON zelto_proyectos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1)))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_proyectos_v10_cambio
BEFORE UPDATE OF id, nombre, cliente_id, activo ON zelto_proyectos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.activo IS NOT OLD.activo AND NOT (NEW.activo IS NULL OR (typeof(NEW.activo) = 'integer' AND NEW.activo IN (0, 1))))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_proyectos_v10_alta
BEFORE INSERT ON zelto_proyectos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_proyectos_v10_cambio
BEFORE UPDATE OF creado ON zelto_proyectos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_registro_v10_alta
BEFORE INSERT ON zelto_registro
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'integer')
  OR NOT (NEW.instalacion_id IS NULL OR typeof(NEW.instalacion_id) = 'text')
  OR NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text')
  OR NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text')
  OR NOT (NEW.whatsapp IS NULL OR typeof(NEW.whatsapp) = 'text')
  OR NOT (NEW.velmar_usuario IS NULL OR typeof(NEW.velmar_usuario) = 'text')
  OR NOT (NEW.velmar_correo IS NULL OR typeof(NEW.velmar_correo) = 'text')
  OR NOT (NEW.velmar_nombre IS NULL OR typeof(NEW.velmar_nombre) = 'text')
  OR NOT (NEW.velmar_empresa IS NULL OR typeof(NEW.velmar_empresa) = 'text')
  OR NOT (NEW.velmar_sesion IS NULL OR typeof(NEW.velmar_sesion) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_registro_v10_cambio
BEFORE UPDATE OF id, instalacion_id, nombre, correo, whatsapp, velmar_usuario, velmar_correo, velmar_nombre, velmar_empresa, velmar_sesion ON zelto_registro
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'integer'))
  OR (NEW.instalacion_id IS NOT OLD.instalacion_id AND NOT (NEW.instalacion_id IS NULL OR typeof(NEW.instalacion_id) = 'text'))
  OR (NEW.nombre IS NOT OLD.nombre AND NOT (NEW.nombre IS NULL OR typeof(NEW.nombre) = 'text'))
  OR (NEW.correo IS NOT OLD.correo AND NOT (NEW.correo IS NULL OR typeof(NEW.correo) = 'text'))
  OR (NEW.whatsapp IS NOT OLD.whatsapp AND NOT (NEW.whatsapp IS NULL OR typeof(NEW.whatsapp) = 'text'))
  OR (NEW.velmar_usuario IS NOT OLD.velmar_usuario AND NOT (NEW.velmar_usuario IS NULL OR typeof(NEW.velmar_usuario) = 'text'))
  OR (NEW.velmar_correo IS NOT OLD.velmar_correo AND NOT (NEW.velmar_correo IS NULL OR typeof(NEW.velmar_correo) = 'text'))
  OR (NEW.velmar_nombre IS NOT OLD.velmar_nombre AND NOT (NEW.velmar_nombre IS NULL OR typeof(NEW.velmar_nombre) = 'text'))
  OR (NEW.velmar_empresa IS NOT OLD.velmar_empresa AND NOT (NEW.velmar_empresa IS NULL OR typeof(NEW.velmar_empresa) = 'text'))
  OR (NEW.velmar_sesion IS NOT OLD.velmar_sesion AND NOT (NEW.velmar_sesion IS NULL OR typeof(NEW.velmar_sesion) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_registro_v10_alta
BEFORE INSERT ON zelto_registro
FOR EACH ROW
WHEN NOT (NEW.velmar_conectado IS NULL OR (typeof(NEW.velmar_conectado) = 'text' AND NEW.velmar_conectado >= '0001' AND date(NEW.velmar_conectado) IS substr(NEW.velmar_conectado, 1, 10) AND julianday(NEW.velmar_conectado) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_registro_v10_cambio
BEFORE UPDATE OF velmar_conectado, creado ON zelto_registro
FOR EACH ROW
WHEN (NEW.velmar_conectado IS NOT OLD.velmar_conectado AND NOT (NEW.velmar_conectado IS NULL OR (typeof(NEW.velmar_conectado) = 'text' AND NEW.velmar_conectado >= '0001' AND date(NEW.velmar_conectado) IS substr(NEW.velmar_conectado, 1, 10) AND julianday(NEW.velmar_conectado) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_registros_fiscales_v10_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.impuesto IS NULL OR typeof(NEW.impuesto) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text')
  OR NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text')
  OR NOT (NEW.presentado IS NULL OR typeof(NEW.presentado) = 'text')
  OR NOT (NEW.pagado IS NULL OR typeof(NEW.pagado) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_registros_fiscales_v10_cambio
BEFORE UPDATE OF id, impuesto, tipo, desde, hasta, moneda, numero, presentado, pagado ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.impuesto IS NOT OLD.impuesto AND NOT (NEW.impuesto IS NULL OR typeof(NEW.impuesto) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.desde IS NOT OLD.desde AND NOT (NEW.desde IS NULL OR typeof(NEW.desde) = 'text'))
  OR (NEW.hasta IS NOT OLD.hasta AND NOT (NEW.hasta IS NULL OR typeof(NEW.hasta) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text'))
  OR (NEW.presentado IS NOT OLD.presentado AND NOT (NEW.presentado IS NULL OR typeof(NEW.presentado) = 'text'))
  OR (NEW.pagado IS NOT OLD.pagado AND NOT (NEW.pagado IS NULL OR typeof(NEW.pagado) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_registros_fiscales_v10_alta
BEFORE INSERT ON zelto_registros_fiscales
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_registros_fiscales_v10_cambio
BEFORE UPDATE OF creado ON zelto_registros_fiscales
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_clase_tipos_cambio_v10_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.de IS NULL OR typeof(NEW.de) = 'text')
  OR NOT (NEW.a IS NULL OR typeof(NEW.a) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_tipos_cambio_v10_cambio
BEFORE UPDATE OF id, de, a, fecha ON zelto_tipos_cambio
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.de IS NOT OLD.de AND NOT (NEW.de IS NULL OR typeof(NEW.de) = 'text'))
  OR (NEW.a IS NOT OLD.a AND NOT (NEW.a IS NULL OR typeof(NEW.a) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_tipos_cambio_v10_alta
BEFORE INSERT ON zelto_tipos_cambio
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_tipos_cambio_v10_cambio
BEFORE UPDATE OF creado ON zelto_tipos_cambio
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE INDEX zelto_cuentas_banco_cuenta ON zelto_cuentas_banco (cuenta_contable_id);

CREATE INDEX zelto_aplicaciones_vivas ON zelto_aplicaciones (documento_id, anulado, monto_c);

CREATE TRIGGER zelto_ciclo_documento_cambio
BEFORE UPDATE ON zelto_documentos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.estado IS OLD.estado AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado)
  -- edición
  OR ((OLD.estado) IN ('borrador', 'enviada', 'aceptada', 'rechazada')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.estado IS OLD.estado AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND ((OLD.estado = 'borrador' OR (OLD.tipo = 'cotizacion' AND OLD.estado IN ('enviada','aceptada','rechazada')))))
  -- emisión de una factura
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IN ('emitida')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'factura' AND NEW.numero IS NOT NULL AND EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = NEW.asiento_id AND a.estado = 'mayorizado' AND a.origen_id IS OLD.id)))
  -- emisión de una nota de crédito
  OR ((OLD.estado) IN ('borrador')
    AND (NEW.estado) IN ('emitida')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'nota_credito' AND NEW.numero IS NOT NULL AND EXISTS (SELECT 1 FROM zelto_asientos a WHERE a.id = NEW.asiento_id AND a.estado = 'mayorizado' AND a.origen_id IS OLD.id)))
  -- cobro de una factura
  OR ((OLD.estado) IN ('emitida', 'pagada')
    AND (NEW.estado) IN ('emitida', 'pagada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'factura' AND NEW.estado = CASE WHEN NEW.aplicado_c >= NEW.total_c THEN 'pagada' ELSE 'emitida' END))
  -- crédito de una nota
  OR ((OLD.estado) IN ('emitida')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.estado IS OLD.estado AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'nota_credito'))
  -- recordatorio
  OR ((OLD.estado) IN ('emitida', 'pagada')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.estado IS OLD.estado AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'factura'))
  -- anulación
  OR ((OLD.estado) IN ('emitida')
    AND (NEW.estado) IN ('anulada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido
    AND (OLD.tipo IN ('factura', 'nota_credito') AND ((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
  -- estado de una cotización
  OR ((OLD.estado) IN ('borrador', 'enviada')
    AND (NEW.estado) IN ('enviada', 'aceptada', 'rechazada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'cotizacion' AND (NEW.estado <> 'enviada' OR OLD.estado = 'borrador')))
  -- conversión de una cotización
  OR ((OLD.estado) IN ('borrador', 'enviada', 'aceptada')
    AND (NEW.estado) IN ('facturada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'cotizacion' AND EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.referencia_id = OLD.id AND f.tipo = 'factura' AND f.estado = 'borrador')))
  -- cotización devuelta
  OR ((OLD.estado) IN ('facturada')
    AND (NEW.estado) IN ('aceptada')
    AND NEW.id IS OLD.id AND NEW.tipo IS OLD.tipo AND NEW.numero IS OLD.numero AND NEW.cliente_id IS OLD.cliente_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.descuento_c IS OLD.descuento_c AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.aplicado_c IS OLD.aplicado_c AND NEW.referencia_id IS OLD.referencia_id AND NEW.notas IS OLD.notas AND NEW.terminos IS OLD.terminos AND NEW.motivo IS OLD.motivo AND NEW.recordatorio IS OLD.recordatorio AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.emitido IS OLD.emitido AND NEW.anulado IS OLD.anulado
    AND (OLD.tipo = 'cotizacion' AND EXISTS (SELECT 1 FROM zelto_documentos f WHERE f.referencia_id = OLD.id AND f.tipo = 'factura' AND f.estado = 'borrador')))
)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_ciclo_documento_baja
BEFORE DELETE ON zelto_documentos
FOR EACH ROW
WHEN NOT (OLD.estado = 'borrador' OR (OLD.tipo = 'cotizacion' AND OLD.estado = 'rechazada'))
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_centavos_documentos_v9_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0)
  OR NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0)
  OR NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0)
  OR NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0)
  OR NOT (typeof(NEW.aplicado_c) = 'integer' AND NEW.aplicado_c < 1000000000000000 AND NEW.aplicado_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_documentos_v9_cambio
BEFORE UPDATE OF subtotal_c, descuento_c, impuesto_c, total_c, aplicado_c ON zelto_documentos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0))
  OR (NEW.descuento_c IS NOT OLD.descuento_c AND NOT (typeof(NEW.descuento_c) = 'integer' AND NEW.descuento_c < 1000000000000000 AND NEW.descuento_c >= 0))
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0))
  OR (NEW.total_c IS NOT OLD.total_c AND NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0))
  OR (NEW.aplicado_c IS NOT OLD.aplicado_c AND NOT (typeof(NEW.aplicado_c) = 'integer' AND NEW.aplicado_c < 1000000000000000 AND NEW.aplicado_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_documentos_v9_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_documentos_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio ON zelto_documentos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_ciclo_documento_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (NEW.estado = 'borrador' AND NEW.aplicado_c = 0 AND NEW.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL AND NEW.emitido IS NULL AND NEW.anulado IS NULL AND NEW.recordatorio IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'documento_emitido');
END;

CREATE TRIGGER zelto_clase_documentos_v10_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.referencia_id IS NULL OR typeof(NEW.referencia_id) = 'text')
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.terminos IS NULL OR typeof(NEW.terminos) = 'text')
  OR NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_documentos_v10_cambio
BEFORE UPDATE OF id, tipo, numero, cliente_id, proyecto_id, fecha, vence, moneda, estado, referencia_id, notas, terminos, motivo, asiento_id, asiento_anulacion_id ON zelto_documentos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.tipo IS NOT OLD.tipo AND NOT (NEW.tipo IS NULL OR typeof(NEW.tipo) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.proyecto_id IS NOT OLD.proyecto_id AND NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.vence IS NOT OLD.vence AND NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.referencia_id IS NOT OLD.referencia_id AND NOT (NEW.referencia_id IS NULL OR typeof(NEW.referencia_id) = 'text'))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.terminos IS NOT OLD.terminos AND NOT (NEW.terminos IS NULL OR typeof(NEW.terminos) = 'text'))
  OR (NEW.motivo IS NOT OLD.motivo AND NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_documentos_v10_alta
BEFORE INSERT ON zelto_documentos
FOR EACH ROW
WHEN NOT (NEW.recordatorio IS NULL OR (typeof(NEW.recordatorio) = 'text' AND NEW.recordatorio >= '0001' AND date(NEW.recordatorio) IS substr(NEW.recordatorio, 1, 10) AND julianday(NEW.recordatorio) IS NOT NULL))
  OR NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
  OR NOT (NEW.emitido IS NULL OR (typeof(NEW.emitido) = 'text' AND NEW.emitido >= '0001' AND date(NEW.emitido) IS substr(NEW.emitido, 1, 10) AND julianday(NEW.emitido) IS NOT NULL))
  OR NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_documentos_v10_cambio
BEFORE UPDATE OF recordatorio, creado, emitido, anulado ON zelto_documentos
FOR EACH ROW
WHEN (NEW.recordatorio IS NOT OLD.recordatorio AND NOT (NEW.recordatorio IS NULL OR (typeof(NEW.recordatorio) = 'text' AND NEW.recordatorio >= '0001' AND date(NEW.recordatorio) IS substr(NEW.recordatorio, 1, 10) AND julianday(NEW.recordatorio) IS NOT NULL)))
  OR (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
  OR (NEW.emitido IS NOT OLD.emitido AND NOT (NEW.emitido IS NULL OR (typeof(NEW.emitido) = 'text' AND NEW.emitido >= '0001' AND date(NEW.emitido) IS substr(NEW.emitido, 1, 10) AND julianday(NEW.emitido) IS NOT NULL)))
  OR (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_ciclo_gasto_cambio
BEFORE UPDATE ON zelto_gastos
FOR EACH ROW
WHEN NOT (
  -- nothing changes
  (NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.descripcion IS OLD.descripcion AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.pagado_c IS OLD.pagado_c AND NEW.estado IS OLD.estado AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.notas IS OLD.notas AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado)
  -- edición
  OR ((OLD.estado) IN ('pendiente', 'pagado')
    AND (NEW.estado) IS (OLD.estado)
    AND NEW.id IS OLD.id AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.fecha IS OLD.fecha AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.pagado_c IS OLD.pagado_c AND NEW.estado IS OLD.estado AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado)
  -- pago
  OR ((OLD.estado) IN ('pendiente', 'pagado')
    AND (NEW.estado) IN ('pendiente', 'pagado')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.descripcion IS OLD.descripcion AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.notas IS OLD.notas AND NEW.motivo IS OLD.motivo AND NEW.asiento_id IS OLD.asiento_id AND NEW.asiento_anulacion_id IS OLD.asiento_anulacion_id AND NEW.creado IS OLD.creado AND NEW.anulado IS OLD.anulado
    AND (NEW.estado = CASE WHEN NEW.pagado_c >= NEW.total_c THEN 'pagado' ELSE 'pendiente' END))
  -- anulación
  OR ((OLD.estado) IN ('pendiente')
    AND (NEW.estado) IN ('anulado')
    AND NEW.id IS OLD.id AND NEW.numero IS OLD.numero AND NEW.proveedor_id IS OLD.proveedor_id AND NEW.categoria_id IS OLD.categoria_id AND NEW.proyecto_id IS OLD.proyecto_id AND NEW.cliente_id IS OLD.cliente_id AND NEW.fecha IS OLD.fecha AND NEW.vence IS OLD.vence AND NEW.descripcion IS OLD.descripcion AND NEW.moneda IS OLD.moneda AND NEW.tipo_cambio IS OLD.tipo_cambio AND NEW.subtotal_c IS OLD.subtotal_c AND NEW.tasa IS OLD.tasa AND NEW.impuesto_c IS OLD.impuesto_c AND NEW.total_c IS OLD.total_c AND NEW.iva_acreditable IS OLD.iva_acreditable AND NEW.deducible IS OLD.deducible AND NEW.notas IS OLD.notas AND NEW.asiento_id IS OLD.asiento_id AND NEW.creado IS OLD.creado
    AND (NEW.pagado_c = 0 AND ((OLD.asiento_id IS NULL AND NEW.asiento_anulacion_id IS NULL) OR EXISTS (SELECT 1 FROM zelto_asientos r WHERE r.id = NEW.asiento_anulacion_id AND r.revierte_id = OLD.asiento_id AND r.estado = 'mayorizado'))))
)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_ciclo_gasto_baja
BEFORE DELETE ON zelto_gastos
FOR EACH ROW
WHEN 1
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_centavos_gastos_v9_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0)
  OR NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0)
  OR NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0)
  OR NOT (typeof(NEW.pagado_c) = 'integer' AND NEW.pagado_c < 1000000000000000 AND NEW.pagado_c >= 0)
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_centavos_gastos_v9_cambio
BEFORE UPDATE OF subtotal_c, impuesto_c, total_c, pagado_c ON zelto_gastos
FOR EACH ROW
WHEN (NEW.subtotal_c IS NOT OLD.subtotal_c AND NOT (typeof(NEW.subtotal_c) = 'integer' AND NEW.subtotal_c < 1000000000000000 AND NEW.subtotal_c >= 0))
  OR (NEW.impuesto_c IS NOT OLD.impuesto_c AND NOT (typeof(NEW.impuesto_c) = 'integer' AND NEW.impuesto_c < 1000000000000000 AND NEW.impuesto_c >= 0))
  OR (NEW.total_c IS NOT OLD.total_c AND NOT (typeof(NEW.total_c) = 'integer' AND NEW.total_c < 1000000000000000 AND NEW.total_c >= 0))
  OR (NEW.pagado_c IS NOT OLD.pagado_c AND NOT (typeof(NEW.pagado_c) = 'integer' AND NEW.pagado_c < 1000000000000000 AND NEW.pagado_c >= 0))
BEGIN
  SELECT RAISE(ABORT, 'monto_invalido');
END;

CREATE TRIGGER zelto_valor_gastos_v9_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]')
  OR NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000)
  OR NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100)
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_valor_gastos_v9_cambio
BEFORE UPDATE OF moneda, tipo_cambio, tasa ON zelto_gastos
FOR EACH ROW
WHEN (NEW.moneda IS NOT OLD.moneda AND NOT (typeof(NEW.moneda) = 'text' AND length(NEW.moneda) = 3 AND NEW.moneda GLOB '[A-Z][A-Z][A-Z]'))
  OR (NEW.tipo_cambio IS NOT OLD.tipo_cambio AND NOT (typeof(NEW.tipo_cambio) IN ('integer', 'real') AND NEW.tipo_cambio >= 0.000000001 AND NEW.tipo_cambio < 1000000000000000))
  OR (NEW.tasa IS NOT OLD.tasa AND NOT (typeof(NEW.tasa) IN ('integer', 'real') AND NEW.tasa >= 0 AND NEW.tasa <= 100))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_ciclo_gasto_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.estado = 'pendiente' AND NEW.pagado_c = 0 AND NEW.anulado IS NULL AND NEW.asiento_anulacion_id IS NULL)
BEGIN
  SELECT RAISE(ABORT, 'registro_cambiado');
END;

CREATE TRIGGER zelto_clase_gastos_v10_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text')
  OR NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text')
  OR NOT (NEW.proveedor_id IS NULL OR typeof(NEW.proveedor_id) = 'text')
  OR NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text')
  OR NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text')
  OR NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text')
  OR NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text')
  OR NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text')
  OR NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text')
  OR NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text')
  OR NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text')
  OR NOT (NEW.iva_acreditable IS NULL OR (typeof(NEW.iva_acreditable) = 'integer' AND NEW.iva_acreditable IN (0, 1)))
  OR NOT (NEW.deducible IS NULL OR (typeof(NEW.deducible) = 'integer' AND NEW.deducible IN (0, 1)))
  OR NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text')
  OR NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text')
  OR NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text')
  OR NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text')
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_clase_gastos_v10_cambio
BEFORE UPDATE OF id, numero, proveedor_id, categoria_id, proyecto_id, cliente_id, fecha, vence, descripcion, moneda, estado, iva_acreditable, deducible, notas, motivo, asiento_id, asiento_anulacion_id ON zelto_gastos
FOR EACH ROW
WHEN (NEW.id IS NOT OLD.id AND NOT (NEW.id IS NULL OR typeof(NEW.id) = 'text'))
  OR (NEW.numero IS NOT OLD.numero AND NOT (NEW.numero IS NULL OR typeof(NEW.numero) = 'text'))
  OR (NEW.proveedor_id IS NOT OLD.proveedor_id AND NOT (NEW.proveedor_id IS NULL OR typeof(NEW.proveedor_id) = 'text'))
  OR (NEW.categoria_id IS NOT OLD.categoria_id AND NOT (NEW.categoria_id IS NULL OR typeof(NEW.categoria_id) = 'text'))
  OR (NEW.proyecto_id IS NOT OLD.proyecto_id AND NOT (NEW.proyecto_id IS NULL OR typeof(NEW.proyecto_id) = 'text'))
  OR (NEW.cliente_id IS NOT OLD.cliente_id AND NOT (NEW.cliente_id IS NULL OR typeof(NEW.cliente_id) = 'text'))
  OR (NEW.fecha IS NOT OLD.fecha AND NOT (NEW.fecha IS NULL OR typeof(NEW.fecha) = 'text'))
  OR (NEW.vence IS NOT OLD.vence AND NOT (NEW.vence IS NULL OR typeof(NEW.vence) = 'text'))
  OR (NEW.descripcion IS NOT OLD.descripcion AND NOT (NEW.descripcion IS NULL OR typeof(NEW.descripcion) = 'text'))
  OR (NEW.moneda IS NOT OLD.moneda AND NOT (NEW.moneda IS NULL OR typeof(NEW.moneda) = 'text'))
  OR (NEW.estado IS NOT OLD.estado AND NOT (NEW.estado IS NULL OR typeof(NEW.estado) = 'text'))
  OR (NEW.iva_acreditable IS NOT OLD.iva_acreditable AND NOT (NEW.iva_acreditable IS NULL OR (typeof(NEW.iva_acreditable) = 'integer' AND NEW.iva_acreditable IN (0, 1))))
  OR (NEW.deducible IS NOT OLD.deducible AND NOT (NEW.deducible IS NULL OR (typeof(NEW.deducible) = 'integer' AND NEW.deducible IN (0, 1))))
  OR (NEW.notas IS NOT OLD.notas AND NOT (NEW.notas IS NULL OR typeof(NEW.notas) = 'text'))
  OR (NEW.motivo IS NOT OLD.motivo AND NOT (NEW.motivo IS NULL OR typeof(NEW.motivo) = 'text'))
  OR (NEW.asiento_id IS NOT OLD.asiento_id AND NOT (NEW.asiento_id IS NULL OR typeof(NEW.asiento_id) = 'text'))
  OR (NEW.asiento_anulacion_id IS NOT OLD.asiento_anulacion_id AND NOT (NEW.asiento_anulacion_id IS NULL OR typeof(NEW.asiento_anulacion_id) = 'text'))
BEGIN
  SELECT RAISE(ABORT, 'valor_invalido');
END;

CREATE TRIGGER zelto_sello_gastos_v10_alta
BEFORE INSERT ON zelto_gastos
FOR EACH ROW
WHEN NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL))
  OR NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TRIGGER zelto_sello_gastos_v10_cambio
BEFORE UPDATE OF creado, anulado ON zelto_gastos
FOR EACH ROW
WHEN (NEW.creado IS NOT OLD.creado AND NOT (NEW.creado IS NULL OR (typeof(NEW.creado) = 'text' AND NEW.creado >= '0001' AND date(NEW.creado) IS substr(NEW.creado, 1, 10) AND julianday(NEW.creado) IS NOT NULL)))
  OR (NEW.anulado IS NOT OLD.anulado AND NOT (NEW.anulado IS NULL OR (typeof(NEW.anulado) = 'text' AND NEW.anulado >= '0001' AND date(NEW.anulado) IS substr(NEW.anulado, 1, 10) AND julianday(NEW.anulado) IS NOT NULL)))
BEGIN
  SELECT RAISE(ABORT, 'fecha_invalida');
END;

CREATE TABLE zelto_lineas_banco_movimientos (
  movimiento_id TEXT PRIMARY KEY NOT NULL REFERENCES zelto_movimientos(id),
  linea_id      TEXT NOT NULL REFERENCES zelto_lineas_banco(id)
);

CREATE INDEX zelto_lineas_banco_movimientos_linea ON zelto_lineas_banco_movimientos (linea_id);

CREATE INDEX zelto_lineas_banco_movimiento ON zelto_lineas_banco (movimiento_id) WHERE movimiento_id IS NOT NULL;

CREATE TABLE zelto_numeraciones (
  clave   TEXT NOT NULL,
  prefijo TEXT NOT NULL,
  desde   INTEGER NOT NULL,
  hasta   INTEGER,
  PRIMARY KEY (clave, prefijo, desde)
);
INSERT INTO "zelto_numeraciones" ("clave", "prefijo", "desde", "hasta") VALUES
  ('factura', 'FAC-', 1, NULL),
  ('nota_credito', 'NC-', 1, NULL),
  ('cotizacion', 'COT-', 1, NULL);

CREATE TRIGGER zelto_numeraciones_cambio
AFTER UPDATE OF prefijo, siguiente ON zelto_contadores
FOR EACH ROW
WHEN NEW.clave <> 'asiento' AND (NEW.prefijo IS NOT OLD.prefijo OR NEW.siguiente > OLD.siguiente + 1)
BEGIN
  UPDATE zelto_numeraciones SET hasta = OLD.siguiente - 1 WHERE clave = NEW.clave AND hasta IS NULL;
  DELETE FROM zelto_numeraciones WHERE clave = NEW.clave AND hasta < desde;
  INSERT OR IGNORE INTO zelto_numeraciones (clave, prefijo, desde) VALUES (NEW.clave, NEW.prefijo, NEW.siguiente);
END;

CREATE INDEX zelto_documentos_referencia ON zelto_documentos (referencia_id) WHERE referencia_id IS NOT NULL;

CREATE INDEX zelto_cuentas_contables_padre ON zelto_cuentas_contables (padre_id);

CREATE TABLE zelto_filas_heredadas (
  tabla TEXT NOT NULL,
  fila  TEXT NOT NULL,
  regla TEXT NOT NULL,
  PRIMARY KEY (tabla, fila, regla)
) WITHOUT ROWID;
