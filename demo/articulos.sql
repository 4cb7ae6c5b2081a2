-- Demo ERP database: the seed's articles. Their references (sales and purchase
-- accumulators, voucher lines, stock, prices, equivalences, supplies) come from
-- referencias.sql; casos.sql adds the rows of particular cases.
--
-- Notable codes:
--   1001..1005, 2001..2003, 3001, 3002  plain numeric codes, most with a bar code
--   PIN-01 ... PIN-20                   a prefix family (PIN-)
--   pin-50                              stored in lower case (a rename by case only)
--   CAB 1, CAB 2                        a blank inside the code
--   12.5                                a point in the code, stored left-aligned
--   ' 10.25', ' 7.5', '  3.75', ' 40.1' a point in the code, stored with leading blanks
--   X-100, X-200                        both used by kit MEZ-001: merging one into the other
--                                       meets a duplicate key in V_MA_INSUMOS
--   MEZ-001, MEZ-002                    kits made of other articles
--   SUSP-1                              suspended
--   ABCDEFGHIJKLMNOPQRSTUVWXY           25 characters, the longest code
--   O'HIGGINS-1                         a quote inside the code
--   ÑANDU-1                             a letter outside ASCII

INSERT INTO V_MA_ARTICULOS
    (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDRUBRO, IDFAMILIA, IDPROVEEDOR, UNIDAD, SUSPENDIDO,
     PUNTOPEDIDO, COSTO, PRECIO1, PRECIO2, PRECIO3, FECHAHORA_GRABACION)
VALUES
    ('1001', 'TORNILLO AUTOPERFORANTE 1/4 X 1', '7790001000011', 'TORN', '0101', 'P001', 'UN', 0, 100, 10, 15, 13, 12, '2026-01-15 10:00:00'),
    ('1002', 'TORNILLO AUTOPERFORANTE 1/4 X 2', '7790001000028', 'TORN', '0101', 'P001', 'UN', 0, 100, 12, 18, 16, 14, '2026-01-15 10:00:00'),
    ('1003', 'TORNILLO FRESADO 3/16 X 1', '7790001000035', 'TORN', '0101', 'P001', 'UN', 0, 50, 8, 12, 11, 10, '2026-01-15 10:00:00'),
    ('1004', 'TORNILLO FRESADO 3/16 X 2', NULL, 'TORN', '0101', 'P001', 'UN', 0, 50, 9, 13, 12, 11, '2026-01-15 10:00:00'),
    ('1005', 'TORNILLO HEXAGONAL 1/2 X 3', NULL, 'TORN', '0101', 'P001', 'UN', 0, 20, 30, 45, 40, 38, '2026-01-15 10:00:00'),
    ('2001', 'TUERCA HEXAGONAL 1/4', '7790002000010', 'TORN', '0102', 'P001', 'UN', 0, 200, 3, 5, 4.5, 4, '2026-01-15 10:00:00'),
    ('2002', 'TUERCA HEXAGONAL 3/16', '7790002000027', 'TORN', '0102', 'P001', 'UN', 0, 200, 2.5, 4, 3.6, 3.2, '2026-01-15 10:00:00'),
    ('2003', 'TUERCA MARIPOSA 1/4', NULL, 'TORN', '0102', 'P001', 'UN', 0, 50, 6, 9, 8, 7.5, '2026-01-15 10:00:00'),
    ('3001', 'ARANDELA PLANA 1/4', '7790003000019', 'TORN', '0102', 'P001', 'UN', 0, 300, 1, 1.5, 1.4, 1.3, '2026-01-15 10:00:00'),
    ('3002', 'ARANDELA GROWER 1/4', NULL, 'TORN', '0102', 'P001', 'UN', 0, 300, 1.2, 1.8, 1.6, 1.5, '2026-01-15 10:00:00'),
    ('PIN-01', 'PINTURA LATEX INTERIOR 1 L', '7790010000016', 'PINT', '0201', 'P002', 'UN', 0, 10, 900, 1350, 1200, 1100, '2026-02-01 09:30:00'),
    ('PIN-04', 'PINTURA LATEX INTERIOR 4 L', '7790010000047', 'PINT', '0201', 'P002', 'UN', 0, 10, 3200, 4800, 4300, 4000, '2026-02-01 09:30:00'),
    ('PIN-10', 'PINTURA LATEX INTERIOR 10 L', '7790010000108', 'PINT', '0201', 'P002', 'UN', 0, 5, 7500, 11250, 10100, 9500, '2026-02-01 09:30:00'),
    ('PIN-20', 'PINTURA LATEX INTERIOR 20 L', '7790010000207', 'PINT', '0201', 'P002', 'UN', 0, 5, 14000, 21000, 18900, 17800, '2026-02-01 09:30:00'),
    ('pin-50', 'PINTURA LATEX EXTERIOR 1 L', NULL, 'PINT', '0201', 'P002', 'UN', 0, 10, 1000, 1500, 1350, 1250, '2026-02-01 09:30:00'),
    ('CAB 1', 'CABLE UNIPOLAR 1 MM', NULL, 'CABL', '0301', NULL, 'MT', 0, 500, 50, 75, 70, 65, '2026-03-10 11:00:00'),
    ('CAB 2', 'CABLE UNIPOLAR 2.5 MM', NULL, 'CABL', '0301', NULL, 'MT', 0, 500, 90, 135, 125, 115, '2026-03-10 11:00:00'),
    ('12.5', 'CANO CORRUGADO 12.5 MM', NULL, 'ELEC', '0301', NULL, 'MT', 0, 100, 40, 60, 55, 50, '2026-03-10 11:00:00'),
    (' 10.25', 'CINTA AISLADORA 10.25 M', '7790020000018', 'ELEC', '0301', NULL, 'UN', 0, 30, 150, 225, 200, 190, '2026-03-10 11:00:00'),
    (' 7.5', 'CINTA AISLADORA 7.5 M', NULL, 'ELEC', '0301', NULL, 'UN', 0, 30, 120, 180, 160, 150, '2026-03-10 11:00:00'),
    ('  3.75', 'CINTA AISLADORA 3.75 M', NULL, 'ELEC', '0301', NULL, 'UN', 0, 30, 80, 120, 110, 100, '2026-03-10 11:00:00'),
    (' 40.1', 'CANO RIGIDO 40.1 MM', NULL, 'ELEC', '0301', NULL, 'MT', 0, 20, 300, 450, 410, 390, '2026-03-10 11:00:00'),
    ('X-100', 'BULON 1/2 X 100', NULL, 'TORN', '0101', 'P001', 'UN', 0, 20, 60, 90, 80, 75, '2026-04-05 08:00:00'),
    ('X-200', 'BULON 1/2 X 200', NULL, 'TORN', '0101', 'P001', 'UN', 0, 20, 100, 150, 135, 125, '2026-04-05 08:00:00'),
    ('MEZ-001', 'KIT DE FIJACION X 4', '7790030000017', 'TORN', '01', NULL, 'UN', 0, 5, 300, 450, 400, 380, '2026-04-05 08:00:00'),
    ('MEZ-002', 'KIT DE PINTURA', NULL, 'PINT', '02', NULL, 'UN', 0, 5, 5000, 7500, 6800, 6400, '2026-04-05 08:00:00'),
    ('SUSP-1', 'ARTICULO DISCONTINUADO', NULL, 'GEN', NULL, NULL, 'UN', 1, 0, 10, 15, 14, 13, '2025-06-01 12:00:00'),
    ('ABCDEFGHIJKLMNOPQRSTUVWXY', 'CODIGO DE LONGITUD MAXIMA', NULL, 'GEN', NULL, NULL, 'UN', 0, 0, 10, 15, 14, 13, '2026-05-20 15:00:00'),
    ('O''HIGGINS-1', 'PLACA CONMEMORATIVA', NULL, 'GEN', NULL, NULL, 'UN', 0, 0, 200, 300, 270, 250, '2026-05-20 15:00:00'),
    ('ÑANDU-1', 'ESCOBILLON ÑANDU', NULL, 'GEN', NULL, NULL, 'UN', 0, 10, 400, 600, 540, 500, '2026-05-20 15:00:00'),
    ('4001', 'LAMPARA LED 9W', '7790040000016', 'ELEC', NULL, NULL, 'UN', 0, 40, 250, 375, 340, 320, '2026-06-01 10:00:00'),
    ('4002', 'LAMPARA LED 12W', '7790040000023', 'ELEC', NULL, NULL, 'UN', 0, 40, 300, 450, 405, 380, '2026-06-01 10:00:00'),
    ('4003', 'LAMPARA LED 15W', NULL, 'ELEC', NULL, NULL, 'UN', 0, 40, 350, 525, 470, 450, '2026-06-01 10:00:00'),
    ('4010', 'TOMACORRIENTE DOBLE', NULL, 'ELEC', NULL, NULL, 'UN', 0, 25, 500, 750, 675, 640, '2026-06-01 10:00:00'),
    ('4011', 'INTERRUPTOR SIMPLE', NULL, 'ELEC', NULL, NULL, 'UN', 0, 25, 400, 600, 540, 510, '2026-06-01 10:00:00'),
    ('4012', 'INTERRUPTOR DOBLE', NULL, 'ELEC', NULL, NULL, 'UN', 0, 25, 550, 825, 740, 700, '2026-06-01 10:00:00');
