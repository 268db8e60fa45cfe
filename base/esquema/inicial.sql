-- The books' schema, version 1: every table, index, guard trigger and seed row, in an
-- order that lets the seed rows and triggers refer only to what already exists.

-- Settings, the installation record and the numbering counters.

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

INSERT INTO zelto_contadores (clave, prefijo, siguiente, ancho) VALUES
  ('factura', 'FAC-', 1, 5),
  ('nota_credito', 'NC-', 1, 5),
  ('cotizacion', 'COT-', 1, 5),
  ('asiento', '', 1, 6);

-- The chart of accounts (IFRS for SMEs, in Spanish); the role tags drive every
-- automatic posting.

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

INSERT INTO zelto_cuentas_contables (id, codigo, nombre, tipo, subtipo, rol, sistema) VALUES
  ('cc-1', '1', 'Activos', 'activo', NULL, NULL, 1),
  ('cc-1.1', '1.1', 'Activos corrientes', 'activo', NULL, NULL, 0),
  ('cc-1.1.01', '1.1.01', 'Efectivo y equivalentes de efectivo', 'activo', 'cash', 'efectivo', 0),
  ('cc-1.1.02', '1.1.02', 'Bancos', 'activo', 'bank', 'bancos', 0),
  ('cc-1.1.03', '1.1.03', 'Cuentas por cobrar comerciales', 'activo', 'receivable', 'cxc', 0),
  ('cc-1.1.04', '1.1.04', 'Documentos por cobrar', 'activo', 'receivable', NULL, 0),
  ('cc-1.1.05', '1.1.05', 'Inventarios', 'activo', 'inventory', NULL, 0),
  ('cc-1.1.06', '1.1.06', 'Gastos pagados por anticipado', 'activo', NULL, NULL, 0),
  ('cc-1.1.07', '1.1.07', 'IVA soportado (crédito fiscal)', 'activo', 'tax', 'iva_credito', 0),
  ('cc-1.2', '1.2', 'Activos no corrientes', 'activo', NULL, NULL, 0),
  ('cc-1.2.01', '1.2.01', 'Propiedad, planta y equipo', 'activo', 'fixed_asset', NULL, 0),
  ('cc-1.2.02', '1.2.02', 'Depreciación acumulada', 'activo', 'contra_asset', NULL, 0),
  ('cc-1.2.03', '1.2.03', 'Activos intangibles', 'activo', NULL, NULL, 0),
  ('cc-1.2.04', '1.2.04', 'Inversiones a largo plazo', 'activo', NULL, NULL, 0),
  ('cc-2', '2', 'Pasivos', 'pasivo', NULL, NULL, 1),
  ('cc-2.1', '2.1', 'Pasivos corrientes', 'pasivo', NULL, NULL, 0),
  ('cc-2.1.01', '2.1.01', 'Cuentas por pagar comerciales', 'pasivo', 'payable', 'cxp', 0),
  ('cc-2.1.02', '2.1.02', 'Documentos por pagar', 'pasivo', 'payable', NULL, 0),
  ('cc-2.1.03', '2.1.03', 'IVA repercutido (débito fiscal)', 'pasivo', 'tax', 'iva_debito', 0),
  ('cc-2.1.04', '2.1.04', 'Retenciones por pagar', 'pasivo', 'tax', NULL, 0),
  ('cc-2.1.05', '2.1.05', 'Remuneraciones por pagar', 'pasivo', NULL, NULL, 0),
  ('cc-2.1.06', '2.1.06', 'Cargas sociales por pagar', 'pasivo', NULL, NULL, 0),
  ('cc-2.1.07', '2.1.07', 'Anticipos de clientes', 'pasivo', NULL, 'anticipos', 0),
  ('cc-2.1.08', '2.1.08', 'Tarjetas de crédito por pagar', 'pasivo', 'credit_card', 'tarjetas', 0),
  ('cc-2.2', '2.2', 'Pasivos no corrientes', 'pasivo', NULL, NULL, 0),
  ('cc-2.2.01', '2.2.01', 'Préstamos bancarios a largo plazo', 'pasivo', 'loan', NULL, 0),
  ('cc-2.2.02', '2.2.02', 'Provisiones a largo plazo', 'pasivo', NULL, NULL, 0),
  ('cc-3', '3', 'Patrimonio', 'patrimonio', NULL, NULL, 1),
  ('cc-3.1', '3.1', 'Capital social', 'patrimonio', NULL, 'capital', 0),
  ('cc-3.2', '3.2', 'Reservas', 'patrimonio', NULL, NULL, 0),
  ('cc-3.3', '3.3', 'Resultados acumulados', 'patrimonio', NULL, 'resultados_acumulados', 0),
  ('cc-3.4', '3.4', 'Resultado del período', 'patrimonio', NULL, 'resultado_periodo', 0),
  ('cc-4', '4', 'Ingresos', 'ingreso', NULL, NULL, 1),
  ('cc-4.1', '4.1', 'Ingresos por ventas', 'ingreso', NULL, NULL, 0),
  ('cc-4.1.01', '4.1.01', 'Ventas de bienes', 'ingreso', 'sales', 'ventas_bienes', 0),
  ('cc-4.1.02', '4.1.02', 'Prestación de servicios', 'ingreso', 'services', 'ventas_servicios', 0),
  ('cc-4.1.03', '4.1.03', 'Devoluciones y descuentos sobre ventas', 'ingreso', 'contra_income', 'devoluciones', 0),
  ('cc-4.2', '4.2', 'Otros ingresos', 'ingreso', NULL, NULL, 0),
  ('cc-4.2.01', '4.2.01', 'Ingresos financieros', 'ingreso', NULL, 'ingresos_financieros', 0),
  ('cc-4.2.02', '4.2.02', 'Ganancias por diferencial cambiario', 'ingreso', NULL, NULL, 0),
  ('cc-4.2.03', '4.2.03', 'Otros ingresos varios', 'ingreso', NULL, 'otros_ingresos', 0),
  ('cc-5', '5', 'Gastos', 'gasto', NULL, NULL, 1),
  ('cc-5.1', '5.1', 'Costo de ventas', 'gasto', 'cogs', NULL, 0),
  ('cc-5.1.01', '5.1.01', 'Costo de bienes vendidos', 'gasto', 'cogs', NULL, 0),
  ('cc-5.1.02', '5.1.02', 'Costo de servicios prestados', 'gasto', 'cogs', NULL, 0),
  ('cc-5.2', '5.2', 'Gastos operativos', 'gasto', NULL, NULL, 0),
  ('cc-5.2.01', '5.2.01', 'Sueldos y salarios', 'gasto', 'payroll', NULL, 0),
  ('cc-5.2.02', '5.2.02', 'Cargas sociales', 'gasto', 'payroll', NULL, 0),
  ('cc-5.2.03', '5.2.03', 'Alquileres', 'gasto', NULL, NULL, 0),
  ('cc-5.2.04', '5.2.04', 'Servicios públicos', 'gasto', NULL, NULL, 0),
  ('cc-5.2.05', '5.2.05', 'Honorarios profesionales', 'gasto', NULL, NULL, 0),
  ('cc-5.2.06', '5.2.06', 'Publicidad y mercadeo', 'gasto', NULL, NULL, 0),
  ('cc-5.2.07', '5.2.07', 'Depreciación', 'gasto', NULL, NULL, 0),
  ('cc-5.2.08', '5.2.08', 'Suministros de oficina', 'gasto', NULL, NULL, 0),
  ('cc-5.2.09', '5.2.09', 'Mantenimiento y reparaciones', 'gasto', NULL, NULL, 0),
  ('cc-5.2.10', '5.2.10', 'Seguros', 'gasto', NULL, NULL, 0),
  ('cc-5.3', '5.3', 'Gastos financieros', 'gasto', NULL, NULL, 0),
  ('cc-5.3.01', '5.3.01', 'Intereses y comisiones bancarias', 'gasto', NULL, NULL, 0),
  ('cc-5.3.02', '5.3.02', 'Pérdidas por diferencial cambiario', 'gasto', NULL, NULL, 0),
  ('cc-5.4', '5.4', 'Otros gastos', 'gasto', NULL, NULL, 0),
  ('cc-5.4.01', '5.4.01', 'Impuestos y patentes', 'gasto', NULL, NULL, 0),
  ('cc-5.4.02', '5.4.02', 'Gastos varios', 'gasto', NULL, 'gastos_varios', 0);

-- The tree follows from the codes: d.d.dd hangs from d.d, d.d from d.
UPDATE zelto_cuentas_contables SET padre_id = 'cc-' || substr(codigo, 1, length(codigo) - 3)
  WHERE length(codigo) = 6;
UPDATE zelto_cuentas_contables SET padre_id = 'cc-' || substr(codigo, 1, 1)
  WHERE length(codigo) = 3;

-- The journal and the guards that keep posted entries balanced and unchanged.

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

CREATE INDEX zelto_asiento_lineas_asiento ON zelto_asiento_lineas (asiento_id);
CREATE INDEX zelto_asiento_lineas_cuenta ON zelto_asiento_lineas (cuenta_id);

CREATE TRIGGER zelto_asiento_cuadrado
BEFORE UPDATE OF estado ON zelto_asientos
FOR EACH ROW
WHEN NEW.estado = 'mayorizado' AND OLD.estado = 'borrador' AND (
  (SELECT coalesce(sum(debe_c), 0) - coalesce(sum(haber_c), 0)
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
  AND NEW.fecha IS OLD.fecha AND NEW.descripcion IS OLD.descripcion AND NEW.numero IS OLD.numero
)
BEGIN
  SELECT RAISE(ABORT, 'asiento_mayorizado');
END;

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

CREATE TRIGGER zelto_lineas_cambio_inmutable
BEFORE UPDATE ON zelto_asiento_lineas
FOR EACH ROW
WHEN (SELECT estado FROM zelto_asientos WHERE id = OLD.asiento_id) <> 'borrador'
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

-- Clients, suppliers, the catalogue with its tax rates, projects, funds accounts and
-- categories.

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

-- The value-added-tax rates of Costa Rica.
INSERT INTO zelto_impuestos (id, nombre, tasa, codigo, por_defecto) VALUES
  ('imp-13', 'IVA general 13 %', 13, '08', 1),
  ('imp-4', 'IVA reducido 4 %', 4, '04', 0),
  ('imp-2', 'IVA reducido 2 %', 2, '03', 0),
  ('imp-1', 'IVA reducido 1 %', 1, '02', 0),
  ('imp-0', 'Exento', 0, '01', 0);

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

INSERT INTO zelto_categorias (id, nombre, tipo, cuenta_contable_id, sistema) VALUES
  ('cat-ventas', 'Ventas', 'ingreso', 'cc-4.1.02', 1),
  ('cat-intereses', 'Intereses ganados', 'ingreso', 'cc-4.2.01', 0),
  ('cat-otros-ingresos', 'Otros ingresos', 'ingreso', 'cc-4.2.03', 1),
  ('cat-salarios', 'Salarios', 'egreso', 'cc-5.2.01', 0),
  ('cat-cargas', 'Cargas sociales', 'egreso', 'cc-5.2.02', 0),
  ('cat-alquiler', 'Alquiler', 'egreso', 'cc-5.2.03', 0),
  ('cat-servicios', 'Servicios públicos', 'egreso', 'cc-5.2.04', 0),
  ('cat-honorarios', 'Honorarios profesionales', 'egreso', 'cc-5.2.05', 0),
  ('cat-publicidad', 'Publicidad y mercadeo', 'egreso', 'cc-5.2.06', 0),
  ('cat-suministros', 'Suministros de oficina', 'egreso', 'cc-5.2.08', 0),
  ('cat-mantenimiento', 'Mantenimiento y reparaciones', 'egreso', 'cc-5.2.09', 0),
  ('cat-seguros', 'Seguros', 'egreso', 'cc-5.2.10', 0),
  ('cat-comisiones', 'Comisiones bancarias', 'egreso', 'cc-5.3.01', 0),
  ('cat-impuestos', 'Impuestos y patentes', 'egreso', 'cc-5.4.01', 0),
  ('cat-costo', 'Costo de lo vendido', 'egreso', 'cc-5.1.01', 0),
  ('cat-otros-gastos', 'Otros gastos', 'egreso', 'cc-5.4.02', 1);

-- Sales documents and the guards that keep issued ones as they were issued.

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
CREATE INDEX zelto_documentos_fecha ON zelto_documentos (tipo, fecha);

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

CREATE INDEX zelto_documento_lineas_doc ON zelto_documento_lineas (documento_id);

-- Open states are borrador, enviada, aceptada and rechazada; every other state is closed.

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

-- Collections and what they settle, expenses and their payments, funds movements,
-- statement lines, budgets, exchange rates, tax records and attachments.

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
CREATE INDEX zelto_aplicaciones_origen ON zelto_aplicaciones (origen, origen_id);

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

CREATE INDEX zelto_gastos_fecha ON zelto_gastos (fecha);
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
