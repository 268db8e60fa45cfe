-- Undoes the books' schema version 1: drops its tables, each after the tables that refer
-- to it. The migration record stays.
DROP TABLE IF EXISTS zelto_adjuntos;
DROP TABLE IF EXISTS zelto_registros_fiscales;
DROP TABLE IF EXISTS zelto_tipos_cambio;
DROP TABLE IF EXISTS zelto_presupuestos;
DROP TABLE IF EXISTS zelto_lineas_banco;
DROP TABLE IF EXISTS zelto_movimientos;
DROP TABLE IF EXISTS zelto_pagos;
DROP TABLE IF EXISTS zelto_gastos;
DROP TABLE IF EXISTS zelto_aplicaciones;
DROP TABLE IF EXISTS zelto_cobros;
DROP TABLE IF EXISTS zelto_documento_lineas;
DROP TABLE IF EXISTS zelto_documentos;
DROP TABLE IF EXISTS zelto_categorias;
DROP TABLE IF EXISTS zelto_cuentas_banco;
DROP TABLE IF EXISTS zelto_proyectos;
DROP TABLE IF EXISTS zelto_productos;
DROP TABLE IF EXISTS zelto_impuestos;
DROP TABLE IF EXISTS zelto_proveedores;
DROP TABLE IF EXISTS zelto_clientes;
DROP TABLE IF EXISTS zelto_asiento_lineas;
DROP TABLE IF EXISTS zelto_asientos;
DROP TABLE IF EXISTS zelto_cuentas_contables;
DROP TABLE IF EXISTS zelto_contadores;
DROP TABLE IF EXISTS zelto_registro;
DROP TABLE IF EXISTS zelto_ajustes;
