-- Database of the program: tables, key generators, the two procedures and the
-- rules the database keeps (order area and installation total).
-- UTF-8 source. okna-mkdb converts it to code page 1251 and runs it on a new
-- database created with dialect 3 and DEFAULT CHARACTER SET WIN1251. To run it
-- by hand, create the database first and use: isql-fb -ch UTF8 -i schema.sql

-- Catalogues

CREATE TABLE clients (
    code_client  INTEGER NOT NULL PRIMARY KEY,
    name_client  VARCHAR(100),
    addr         VARCHAR(200),
    phones       VARCHAR(50),
    inn          VARCHAR(50),
    kpp          VARCHAR(50),
    rs           VARCHAR(100),
    ks           VARCHAR(100),
    bik          VARCHAR(50),
    dop          VARCHAR(100),
    is_myfirm    INTEGER DEFAULT 0,
    doc_name     VARCHAR(50)
);

CREATE TABLE typesizd (
    code_type    INTEGER NOT NULL PRIMARY KEY,
    name         VARCHAR(50)
);

CREATE TABLE productions (
    code_prod    INTEGER NOT NULL PRIMARY KEY,
    code_type    INTEGER,
    name         VARCHAR(100),
    filename     VARCHAR(50),
    pic1         VARCHAR(50),
    pic2         VARCHAR(50)
);

CREATE TABLE materials (
    code_material INTEGER NOT NULL PRIMARY KEY,
    id           VARCHAR(50),
    art          VARCHAR(50),
    name         VARCHAR(100),
    price_m      NUMERIC(18,2),
    priority     INTEGER,
    prizsm       INTEGER DEFAULT 0,
    norma        NUMERIC(18,2),
    izm          VARCHAR(20),
    edit_izm     VARCHAR(20),
    edit_k       DOUBLE PRECISION
);

CREATE INDEX materials_id ON materials (id);

-- Orders

CREATE TABLE orders (
    code_order    INTEGER NOT NULL PRIMARY KEY,
    date_order    DATE,
    date_complite DATE,
    code_client   INTEGER,
    code_myfirm   INTEGER,
    summa_opl     NUMERIC(18,2),
    summa_order   NUMERIC(18,2),
    prim          VARCHAR(100),
    addrdest      VARCHAR(100),
    status_order  INTEGER DEFAULT 0,
    mont          NUMERIC(18,2),
    ismont        INTEGER DEFAULT 0,
    credit        DECIMAL(15,2),
    iscredit      INTEGER DEFAULT 0,
    numdoc        INTEGER,
    k1            DECIMAL(15,2),
    k2            DECIMAL(15,2),
    plos          NUMERIC(18,2) DEFAULT 0 NOT NULL,
    total_mont    NUMERIC(18,2) DEFAULT 0 NOT NULL
);

CREATE INDEX orders_client ON orders (code_client);
CREATE INDEX orders_myfirm ON orders (code_myfirm);
-- The period reports find a period's orders by their completion date; a
-- database made before this index gets it when the program opens it
-- (db/schema_update.cpp).
CREATE INDEX orders_completion ON orders (date_complite);

CREATE TABLE orderdetail (
    code_pos       INTEGER NOT NULL PRIMARY KEY,
    code_order     INTEGER,
    code_prod      INTEGER,
    qty            INTEGER,
    basicmaterials VARCHAR(500),
    glass_type     VARCHAR(100),
    winsq          NUMERIC(18,2),
    summa_sm       NUMERIC(18,2),
    summa_pos      NUMERIC(18,2)
);

CREATE INDEX orderdetail_order ON orderdetail (code_order);
CREATE INDEX orderdetail_prod ON orderdetail (code_prod);

CREATE TABLE positions (
    code_pos      INTEGER,
    code_material INTEGER,
    qty           NUMERIC(18,2)
);

CREATE INDEX positions_pos ON positions (code_pos);
CREATE INDEX positions_material ON positions (code_material);

-- num_size: the order the rows were made in (sizes_order below); the
-- position's sizes are listed in it.
CREATE TABLE sizes (
    code_pos    INTEGER,
    name_size   VARCHAR(50),
    value_size  VARCHAR(50),
    num_size    INTEGER
);

CREATE INDEX sizes_pos ON sizes (code_pos);

-- Settings

CREATE TABLE profiles (
    code_prof         INTEGER NOT NULL PRIMARY KEY,
    name              VARCHAR(50),
    filename          VARCHAR(255),
    defmaterialselect VARCHAR(500),
    isdefault         INTEGER DEFAULT 0
);

-- Keys: one generator per table; no insert of the program names a key.

CREATE SEQUENCE gen_clients;
CREATE SEQUENCE gen_typesizd;
CREATE SEQUENCE gen_productions;
CREATE SEQUENCE gen_materials;
CREATE SEQUENCE gen_orders;
CREATE SEQUENCE gen_orderdetail;
CREATE SEQUENCE gen_profiles;
CREATE SEQUENCE gen_sizes;

CREATE EXCEPTION e_myfirm_in_use 'Фирма указана в заказах как своя фирма, удалить её нельзя';

SET TERM ^ ;

CREATE TRIGGER clients_key FOR clients BEFORE INSERT AS
BEGIN
    new.code_client = NEXT VALUE FOR gen_clients;
END^

CREATE TRIGGER typesizd_key FOR typesizd BEFORE INSERT AS
BEGIN
    new.code_type = NEXT VALUE FOR gen_typesizd;
END^

CREATE TRIGGER productions_key FOR productions BEFORE INSERT AS
BEGIN
    new.code_prod = NEXT VALUE FOR gen_productions;
END^

CREATE TRIGGER materials_key FOR materials BEFORE INSERT AS
BEGIN
    new.code_material = NEXT VALUE FOR gen_materials;
END^

CREATE TRIGGER profiles_key FOR profiles BEFORE INSERT AS
BEGIN
    new.code_prof = NEXT VALUE FOR gen_profiles;
END^

-- Sizes rows carry no code; their number keeps the order they were made in.
CREATE TRIGGER sizes_order FOR sizes BEFORE INSERT AS
BEGIN
    new.num_size = NEXT VALUE FOR gen_sizes;
END^

CREATE TRIGGER orderdetail_key FOR orderdetail BEFORE INSERT AS
BEGIN
    new.code_pos = NEXT VALUE FOR gen_orderdetail;
END^

-- The order number: getordercode reserves the next number for this
-- connection, and the connection's next order takes it. Two copies of the
-- program on one file thus never receive the same number.
CREATE TRIGGER orders_key FOR orders BEFORE INSERT AS
    DECLARE reserved VARCHAR(20);
BEGIN
    reserved = rdb$get_context('USER_SESSION', 'OKNA_NEXT_ORDER');
    IF (reserved IS NOT NULL) THEN
        new.code_order = CAST(reserved AS INTEGER);
    ELSE
        new.code_order = NEXT VALUE FOR gen_orders;
END^

-- The reservation is used up only once the row is stored.
CREATE TRIGGER orders_taken FOR orders AFTER INSERT AS
BEGIN
    IF (rdb$get_context('USER_SESSION', 'OKNA_NEXT_ORDER') = new.code_order) THEN
        rdb$set_context('USER_SESSION', 'OKNA_NEXT_ORDER', NULL);
END^

CREATE PROCEDURE getordercode RETURNS (result INTEGER) AS
    DECLARE reserved VARCHAR(20);
BEGIN
    reserved = rdb$get_context('USER_SESSION', 'OKNA_NEXT_ORDER');
    IF (reserved IS NULL) THEN
    BEGIN
        reserved = NEXT VALUE FOR gen_orders;
        rdb$set_context('USER_SESSION', 'OKNA_NEXT_ORDER', reserved);
    END
    result = CAST(reserved AS INTEGER);
    SUSPEND;
END^

-- The position this connection inserted last.
CREATE TRIGGER orderdetail_inserted FOR orderdetail AFTER INSERT AS
BEGIN
    rdb$set_context('USER_SESSION', 'OKNA_LAST_POSITION', new.code_pos);
END^

CREATE PROCEDURE getorderposcode RETURNS (result INTEGER) AS
BEGIN
    result = CAST(rdb$get_context('USER_SESSION', 'OKNA_LAST_POSITION') AS INTEGER);
    SUSPEND;
END^

-- Area (plos) and installation total (total_mont) of an order, recomputed
-- whenever its row is written.
CREATE TRIGGER orders_area FOR orders BEFORE INSERT OR UPDATE POSITION 10 AS
BEGIN
    new.plos = COALESCE((SELECT SUM(winsq) FROM orderdetail WHERE code_order = new.code_order), 0);
    new.total_mont = new.plos * COALESCE(new.mont, 0);
END^

-- A change of a position's area touches its order's row, which recomputes it.
CREATE TRIGGER orderdetail_area FOR orderdetail AFTER INSERT OR UPDATE OR DELETE AS
BEGIN
    IF (INSERTING OR DELETING OR new.winsq IS DISTINCT FROM old.winsq
        OR new.code_order IS DISTINCT FROM old.code_order) THEN
    BEGIN
        IF (NOT DELETING) THEN
            UPDATE orders SET plos = 0 WHERE code_order = new.code_order;
        IF (NOT INSERTING AND old.code_order IS DISTINCT FROM new.code_order) THEN
            UPDATE orders SET plos = 0 WHERE code_order = old.code_order;
    END
END^

-- The sizes of a deleted position go with it.
CREATE TRIGGER orderdetail_sizes FOR orderdetail AFTER DELETE AS
BEGIN
    DELETE FROM sizes WHERE code_pos = old.code_pos;
END^

-- An own firm that orders name is not deleted.
CREATE TRIGGER clients_myfirm FOR clients BEFORE DELETE AS
BEGIN
    IF (EXISTS (SELECT 1 FROM orders WHERE code_myfirm = old.code_client)) THEN
        EXCEPTION e_myfirm_in_use;
END^

SET TERM ; ^
