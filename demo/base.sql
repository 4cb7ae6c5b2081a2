-- Demo ERP database: users, menu and tasks, configuration and master tables.
-- The same for the seed and for generated databases.

-- Users. No passwords are kept here: the demo connects without one.
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, UNegocio, VerProforma, Administrador) VALUES
    ('ADMINISTRADOR', 'Administrador del sistema', '   1', 1, 1),
    ('OPERADOR', 'Operador de stock', '   2', 0, 0),
    ('VISITANTE', 'Usuario de consulta', '', 0, 0);

INSERT INTO TA_MENU (Clave, Nombre, Proceso, Padre) VALUES
    ('STK', 'Stock', '', NULL),
    ('STK01', 'Recodificacion de Articulos', 'recodifica', 'STK'),
    ('STK02', 'Consulta de Stock', 'STKCONSULTA', 'STK'),
    ('VTA', 'Ventas', '', NULL),
    ('VTA01', 'Facturacion', 'VTAFACTURA', 'VTA'),
    ('VTA02', 'Consulta de Precios', 'VTAPRECIOS', 'VTA');

INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES
    ('ADMINISTRADOR', 'STK01'),
    ('ADMINISTRADOR', 'STK02'),
    ('ADMINISTRADOR', 'VTA01'),
    ('ADMINISTRADOR', 'VTA02'),
    ('OPERADOR', 'STK01'),
    ('OPERADOR', 'STK02'),
    ('VISITANTE', 'STK02'),
    ('VISITANTE', 'VTA02');

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, Grupo, PoliticaNegocio) VALUES
    ('MOSTRARSTOCKENCONSULTAS', 'SI', NULL, 'CONSULTAS', '0'),
    ('TITULOCLIENTES', 'Clientes', NULL, 'CONSULTAS', '0'),
    ('TITULOPROVEEDORES', 'Proveedores', NULL, 'CONSULTAS', '0'),
    ('EXIGECLAVECONSULTALIKEARTICULOS', 'NO', NULL, 'CONSULTAS', '0'),
    ('USACONSULTALIKE', 'SI', NULL, 'CONSULTAS', '0'),
    ('TOPCONSART', '1000', NULL, 'CONSULTAS', '0'),
    ('STK_NIVEL1', '255', NULL, 'CONSULTAS', '0'),
    ('STK_NIVEL2', '33023', NULL, 'CONSULTAS', '0'),
    ('STK_NIVEL3', '32768', NULL, 'CONSULTAS', '0'),
    ('STK_NIVEL4', '16711680', NULL, 'CONSULTAS', '0'),
    ('NOM_PCLASE1', 'Lista Publico', NULL, 'PRECIOS', '0'),
    ('NOM_PCLASE2', 'Lista Mayorista', NULL, 'PRECIOS', '0'),
    ('NOM_PCLASE3', 'Lista Distribuidor', NULL, 'PRECIOS', '0'),
    ('NOM_PCLASE4', 'Lista 4', NULL, 'PRECIOS', '0'),
    ('NOM_PCLASE5', 'Lista 5', NULL, 'PRECIOS', '0'),
    ('NOM_PCLASE6', 'Lista 6', NULL, 'PRECIOS', '0'),
    ('NOM_PCLASE7', 'Lista 7', NULL, 'PRECIOS', '0'),
    ('NOM_PCLASE8', 'Lista 8', NULL, 'PRECIOS', '0'),
    ('CANTIDADDECIMALES', '2', NULL, 'DATOS', '0'),
    ('CANTIDADDECIMALESVENTAS', '2', NULL, 'DATOS', '0'),
    ('SIMBOLODECIMAL', ',', NULL, 'DATOS', '0'),
    ('SS_CONFIDENCIALIDAD', 'NO', NULL, 'SEGURIDAD', '0'),
    ('USAMULTILESMONEDAS', 'NO', NULL, 'DATOS', '0'),
    ('USAFACTURAPROFORMA', 'NO', NULL, 'VENTAS', '0'),
    ('USACCOSTO', 'SI', NULL, 'CONTABILIDAD', '0'),
    ('USA_STK_STOCK_UDKG', 'NO', NULL, 'STOCK', '0'),
    ('UNIDADDEMEDIDA_M3', 'M3', NULL, 'STOCK', '0'),
    ('UNIDADDEMEDIDA_BL', 'BL', NULL, 'STOCK', '0'),
    ('UNIDADDEMEDIDA_KG', 'KG', NULL, 'STOCK', '0'),
    ('PERIODO', '202612', NULL, 'CONTABILIDAD', '0'),
    ('RAZONSOCIALPORUNEG', 'NO', NULL, 'DATOS', '0'),
    ('VALIDACODIGOBARRA', 'NO', NULL, 'STOCK', '0'),
    ('CFONDO', '16777088', NULL, 'PANTALLA', '0'),
    ('CLETRA', '0', NULL, 'PANTALLA', '0'),
    ('THEME', '1', NULL, 'PANTALLA', '0'),
    ('MODULOORDENDETRABAJO', 'NO', NULL, 'DATOS', '0'),
    ('MAXDTO', '15', NULL, 'VENTAS', '0'),
    ('MAXDTOPROFORMA', '10', NULL, 'VENTAS', '0'),
    ('CONDIVAEMPRESA', '1', NULL, 'DATOS', '0'),
    ('TOP_DEFAULT', '1000', NULL, 'DATOS', '0');

INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion) VALUES
    ('   1', 'Casa Central'),
    ('   2', 'Sucursal Norte');

INSERT INTO V_TA_RUBROS (IdRubro, Descripcion) VALUES
    ('TORN', 'Tornilleria'),
    ('PINT', 'Pinturas'),
    ('ELEC', 'Electricidad'),
    ('CABL', 'Cables'),
    ('GEN', 'Generales');

-- 0301 has no 03 above it: it hangs from the nearest shorter code that sorts before it.
INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES
    ('01', 'Ferreteria'),
    ('0101', 'Tornillos'),
    ('0102', 'Tuercas y arandelas'),
    ('02', 'Pintureria'),
    ('0201', 'Latex'),
    ('0301', 'Cables sueltos');

INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio, Restringido) VALUES
    ('1', 'Deposito Central', '   1', 0),
    ('2', 'Deposito Norte', '   2', 0),
    ('9', 'Deposito de Reservas', '   1', 1);

INSERT INTO V_TA_LISTAS (IdLista, Descripcion) VALUES
    (1, 'Lista Publico'),
    (2, 'Lista Mayorista'),
    (3, 'Lista Distribuidor');

INSERT INTO V_TA_CAJAS (IdCaja, Descripcion, UnidadNegocio, Restringida) VALUES
    ('1', 'Caja Mostrador', '   1', 0),
    ('2', 'Caja Norte', '   2', 0),
    ('9', 'Caja Tesoreria', '   1', 1);

INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES
    ('1', 'Juan Vendedor'),
    ('2', 'Ana Vendedora');

INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES
    ('1', 'Pedro Tecnico');

INSERT INTO V_TA_Tareas (IdTarea, Descripcion) VALUES
    ('INST', 'Instalacion'),
    ('REP', 'Reparacion');

INSERT INTO V_MA_MANTENIMIENTOS (CODIGO, DESCRIPCION) VALUES
    ('M1', 'Mantenimiento mensual');

INSERT INTO MA_POSICIONES (IDPOSICION, Descripcion) VALUES
    ('1', 'Posicion arancelaria general'),
    ('11', 'Metales'),
    ('1101', 'Tornillos de acero'),
    ('2', 'Quimicos'),
    ('21', 'Pinturas');

INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES
    ('1', 'Administracion'),
    ('11', 'Administracion central'),
    ('2', 'Comercial'),
    ('21', 'Ventas mostrador');

INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, Imputable, Confidencial) VALUES
    ('1', 'Activo', 0, 0),
    ('11', 'Caja y bancos', 0, 0),
    ('1101', 'Caja', 1, 0),
    ('1102', 'Banco', 1, 0),
    ('4', 'Ventas', 0, 0),
    ('4101', 'Ventas de mercaderias', 1, 0),
    ('5', 'Gastos', 0, 0),
    ('5901', 'Sueldos de direccion', 1, 1);

INSERT INTO MV_ASIENTOS (NUMERO, FECHA, CUENTA, CCOSTO, DETALLE, DEBE, HABER) VALUES
    (1, '2026-12-01', '1101', '21', 'Ventas del dia', 1500, 0),
    (1, '2026-12-01', '4101', '21', 'Ventas del dia', 0, 1500),
    (2, '2026-12-02', '5901', '11', 'Sueldos', 9000, 0),
    (2, '2026-12-02', '1102', '11', 'Sueldos', 0, 9000);

INSERT INTO AC_CUENTASDIARIO (CUENTA, FECHA, DEBE, HABER) VALUES
    ('1101', '2026-12-01', 1500, 0),
    ('4101', '2026-12-01', 0, 1500),
    ('5901', '2026-12-02', 9000, 0),
    ('1102', '2026-12-02', 0, 9000);

INSERT INTO AC_CUENTASDIARIO_CCOSTO (CUENTA, CCOSTO, FECHA, DEBE, HABER) VALUES
    ('1101', '21', '2026-12-01', 1500, 0),
    ('4101', '21', '2026-12-01', 0, 1500),
    ('5901', '11', '2026-12-02', 9000, 0),
    ('1102', '11', '2026-12-02', 0, 9000);

INSERT INTO MA_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, DOMICILIO, LOCALIDAD, TELEFONO, Dada_De_Baja) VALUES
    ('C001', 'Constructora del Sur SA', 'Marta Gomez', 'Av. Belgrano 1200', 'Rosario', '0341-4400000', 0),
    ('C002', 'Pintureria El Arco', 'Luis Perez', 'San Martin 55', 'Cordoba', '0351-4200000', 0),
    ('C003', 'Electricidad Norte SRL', 'Carla Diaz', 'Mitre 870', 'Salta', '0387-4300000', 0),
    ('C004', 'Cliente dado de baja', '', '', '', '', 1);

INSERT INTO MA_PROVEEDORES (CODIGO, RAZON_SOCIAL, CONTACTO, TELEFONO, Dada_De_Baja) VALUES
    ('P001', 'Bulonera Industrial SA', 'Raul Ortiz', '011-4500-0000', 0),
    ('P002', 'Pinturas del Plata SA', 'Irene Sosa', '011-4600-0000', 0),
    ('P003', 'Proveedor dado de baja', '', '', 1);

INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono) VALUES
    ('Marta Gomez', 'Av. Belgrano 1200', 'Rosario', '0341-4400000'),
    ('Raul Ortiz', 'Lavalle 300', 'Buenos Aires', '011-4500-0000');

INSERT INTO MA_DESTINATARIOS (Cliente, Codigo, Sucursal, Nombre, Domicilio) VALUES
    ('C001', '01', '0001', 'Obra Puerto Norte', 'Av. Costanera 2500');

INSERT INTO V_MA_EMAIL (EVENTO, DESTINATARIO, ASUNTO) VALUES
    ('STOCKMINIMO', 'compras@example.com', 'Articulos bajo el punto de pedido');

INSERT INTO V_MV_MUTUALES (DESCRIPCION, PORCENTAJE) VALUES
    ('Mutual de Comercio', 10),
    ('Mutual Ferroviaria', 15);

INSERT INTO MAPINFO_LOCALIDADES (LOCALIDAD, PARTIDO, Cod_postal) VALUES
    ('Rosario', 'Rosario', '2000'),
    ('Cordoba', 'Capital', '5000');

INSERT INTO VT_MAPINFO_CALLES (STREET, LOCALIDAD) VALUES
    ('Av. Belgrano', 'Rosario'),
    ('San Martin', 'Cordoba');
