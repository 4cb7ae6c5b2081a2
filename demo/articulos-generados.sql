-- Demo ERP database: the articles of a generated database, :articulos of them, their numbers
-- :ancho digits wide. Codes have the shapes of the seed's: most are a prefix and a number,
-- some are stored in lower case, hold a blank, or look like a decimal number stored with a
-- blank in front. Every code is unique because each carries its own number.
-- CROSS JOIN keeps the numbers as the outer loop, so that IDs follow them.

WITH RECURSIVE
numeros(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM numeros WHERE i < :articulos),
rubros(resto, id, prefijo, familia, nombre) AS (
    VALUES (0, 'TORN', 'TOR', '0101', 'TORNILLO'), (1, 'TORN', 'TUE', '0102', 'TUERCA'),
           (2, 'PINT', 'PIN', '0201', 'PINTURA'), (3, 'ELEC', 'ELE', NULL, 'MATERIAL ELECTRICO'),
           (4, 'CABL', 'CAB', '0301', 'CABLE'), (5, 'GEN', 'GEN', NULL, 'ARTICULO GENERAL'))
INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA, IDRUBRO, IDFAMILIA, IDPROVEEDOR,
    UNIDAD, SUSPENDIDO, PUNTOPEDIDO, COSTO, PRECIO1, PRECIO2, PRECIO3, FECHAHORA_GRABACION)
SELECT CASE WHEN i % 100 = 0 THEN ' ' || i || '.5'
            WHEN i % 53 = 0 THEN prefijo || ' ' || printf('%0*d', :ancho, i)
            WHEN i % 37 = 0 THEN lower(prefijo) || '-' || printf('%0*d', :ancho, i)
            ELSE prefijo || '-' || printf('%0*d', :ancho, i) END,
       nombre || ' ' || i,
       CASE WHEN i % 10 = 0 THEN '779' || printf('%010d', i) END,
       id, familia, CASE WHEN i % 2 = 0 THEN 'P001' ELSE 'P002' END, 'UN',
       CASE WHEN i % 200 = 0 THEN 1 ELSE 0 END, (i % 5) * 10.0,
       10.0 + i % 500, (10.0 + i % 500) * 1.5, (10.0 + i % 500) * 1.35, (10.0 + i % 500) * 1.25,
       '2026-01-01 00:00:00'
FROM numeros CROSS JOIN rubros ON rubros.resto = numeros.i % 6;
