-- Demo data of a new installation. UTF-8 source, converted to code page 1251
-- by okna-mkdb and run after schema.sql. Keys are assigned by the database;
-- rows refer to each other by their names.

-- Own firms and customers

INSERT INTO clients (name_client, addr, phones, inn, kpp, rs, ks, bik, dop, is_myfirm, doc_name)
VALUES ('ООО «Оконная мастерская»', '129085, г. Москва, ул. Годовикова, д. 9, стр. 3, офис 214',
        '+7 (495) 685-41-20', '7705123452', '771701001', '40702810938000012345', '30101810400000000225',
        '044525225', 'ПАО Сбербанк, г. Москва', 1, '');

INSERT INTO clients (name_client, addr, phones, inn, kpp, rs, ks, bik, dop, is_myfirm, doc_name)
VALUES ('ООО «Тёплый дом»', '141006, Московская обл., г. Мытищи, Олимпийский пр-т, д. 29, корп. 1',
        '+7 (495) 586-17-63', '5027135798', '502901001', '40702810210000054321', '30101810145250000974',
        '044525974', 'АО «Тинькофф Банк», г. Москва', 1, '');

INSERT INTO clients (name_client, addr, phones, inn, kpp, rs, ks, bik, dop, is_myfirm, doc_name)
VALUES ('Иванов Сергей Петрович', '117292, г. Москва, ул. Дмитрия Ульянова, д. 24, кв. 58',
        '+7 (916) 372-05-81', '', '', '', '', '', 'Частное лицо, дача в Истре', 0, '');

INSERT INTO clients (name_client, addr, phones, inn, kpp, rs, ks, bik, dop, is_myfirm, doc_name)
VALUES ('ООО «СтройИнвест»', '115114, г. Москва, Дербеневская наб., д. 11, корп. А',
        '+7 (495) 229-64-10', '7718642092', '772501001', '40702810601300011122', '30101810200000000593',
        '044525593', 'АО «Альфа-Банк», г. Москва', 0, '');

-- Product types

INSERT INTO typesizd (name) VALUES ('Окна');
INSERT INTO typesizd (name) VALUES ('Двери');
INSERT INTO typesizd (name) VALUES ('Балконные блоки');
