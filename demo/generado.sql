-- Demo ERP database: rows only a generated database gets. Every third article is a kit
-- made of the next one.

INSERT INTO V_MA_INSUMOS (IDARTICULO, IDARTICULOINSUMO, CANTIDAD)
SELECT a.IDARTICULO, b.IDARTICULO, a.ID % 4 + 1
FROM V_MA_ARTICULOS a JOIN V_MA_ARTICULOS b ON b.ID = a.ID + 1
WHERE a.ID % 3 = 0;
