-- Statistics database KT_ESTADISTICAS, kept beside the ERP's: its configuration table.

CREATE TABLE TA_CONFIGURACION (
    Clave VARCHAR(100) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Valor VARCHAR(255),
    ValorAux VARCHAR(255),
    Grupo VARCHAR(50),
    PoliticaNegocio VARCHAR(10)
);

INSERT INTO TA_CONFIGURACION (Clave, Valor, ValorAux, Grupo, PoliticaNegocio) VALUES
    ('TIMEOUT', '360', NULL, 'BaseDeDatos', '0');
