-- Demo ERP database: rows of particular cases, seed only.

-- Kits. MEZ-001 holds both X-100 and X-200, so merging X-100 into X-200 moves a supply onto
-- a row that already exists (duplicate key).
INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, CANTIDAD) VALUES
    ('MEZ-001', '1001', 4),
    ('MEZ-001', '2001', 4),
    ('MEZ-001', '3001', 4),
    ('MEZ-001', 'X-100', 1),
    ('MEZ-001', 'X-200', 1),
    ('MEZ-002', 'PIN-04', 1),
    ('MEZ-002', 'pin-50', 1),
    ('MEZ-002', ' 10.25', 2),
    ('PIN-20', 'PIN-10', 2);

-- Stock in a second deposit, and in the restricted one.
INSERT INTO V_MV_STOCK (IDARTICULO, IDDEPOSITO, STOCK) VALUES
    ('1001', '1', 80),
    ('1002', '2', 35),
    ('PIN-04', '2', 4),
    (' 10.25', '1', 12),
    ('X-100', '9', 6);

-- A second month of sales and a supplier's code for the screws.
INSERT INTO AC_VENTASMES (IDARTICULO, PERIODO, CANTIDAD, IMPORTE) VALUES
    ('1001', '202611', 40, 600),
    ('1002', '202611', 25, 450),
    ('PIN-04', '202611', 3, 14400);

INSERT INTO S_TA_EQUIV (IDARTICULO, CODIGOEQUIV, CANTIDAD) VALUES
    ('1001', 'BUL-14X1', 1),
    ('1001', 'CAJA-1001', 100),
    ('1002', 'BUL-14X2', 1);

INSERT INTO V_MA_Precios (IDARTICULO, IDLISTA, PRECIO) VALUES
    ('1001', 3, 12),
    ('PIN-04', 3, 4000);

INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) VALUES
    ('01/12/2026 10:15:00', '2003', 'TUERCA MARIPOSA 1/4', 'OPERADOR');
