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

INSERT INTO clients (name_client, addr, phones, inn, kpp, rs, ks, bik, dop, is_myfirm, doc_name)
VALUES ('Петрова Анна Викторовна', '143402, Московская обл., г. Красногорск, ул. Ленина, д. 38, кв. 112',
        '+7 (926) 541-33-07', '', '', '', '', '', 'Частное лицо, квартира, 7 этаж', 0, '');

INSERT INTO clients (name_client, addr, phones, inn, kpp, rs, ks, bik, dop, is_myfirm, doc_name)
VALUES ('ИП Соколов Дмитрий Андреевич', '141400, Московская обл., г. Химки, ул. Московская, д. 21, пом. 4',
        '+7 (903) 118-76-24', '504710583296', '', '40802810400000043817', '30101810400000000225',
        '044525225', 'Магазин «Уют», ПАО Сбербанк', 0, '');

-- Product types

INSERT INTO typesizd (name) VALUES ('Окна');
INSERT INTO typesizd (name) VALUES ('Двери');
INSERT INTO typesizd (name) VALUES ('Балконные блоки');

-- Products of the demo range (description files and drawings in wins/)

INSERT INTO productions (code_type, name, filename, pic1, pic2)
SELECT code_type, 'Окно одностворчатое поворотно-откидное', 'okno1.001', 'okno1_razm.bmp', 'okno1.bmp' FROM typesizd WHERE name = 'Окна';
INSERT INTO productions (code_type, name, filename, pic1, pic2)
SELECT code_type, 'Окно двухстворчатое с импостом', 'okno2.001', 'okno2_razm.bmp', 'okno2.bmp' FROM typesizd WHERE name = 'Окна';
INSERT INTO productions (code_type, name, filename, pic1, pic2)
SELECT code_type, 'Дверь балконная', 'dver.001', 'dver_razm.bmp', 'dver.bmp' FROM typesizd WHERE name = 'Балконные блоки';

-- Basic materials: every ID that a calculation of the demo range can produce

INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE58-101', '101.58.01', 'Профиль рамы KBE Эталон 58 мм, белый', 412.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE58-201', '201.58.01', 'Профиль створки оконной KBE Эталон 58 мм, белый', 468.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE58-211', '211.58.01', 'Профиль створки дверной KBE Эталон 58 мм, белый', 596.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE58-301', '301.58.01', 'Профиль импоста KBE Эталон 58 мм, белый', 455.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE58-401-24', '401.58.24', 'Штапик KBE 58 для стеклопакета 24 мм', 96.00, 100, 0, 7.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE58-401-32', '401.58.32', 'Штапик KBE 58 для стеклопакета 32 мм', 92.00, 100, 0, 7.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE70-101', '101.70.01', 'Профиль рамы KBE Эксперт 70 мм, белый', 548.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE70-201', '201.70.01', 'Профиль створки оконной KBE Эксперт 70 мм, белый', 612.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE70-211', '211.70.01', 'Профиль створки дверной KBE Эксперт 70 мм, белый', 744.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE70-301', '301.70.01', 'Профиль импоста KBE Эксперт 70 мм, белый', 590.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE70-401-24', '401.70.24', 'Штапик KBE 70 для стеклопакета 24 мм', 104.00, 100, 0, 7.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('KBE70-401-32', '401.70.32', 'Штапик KBE 70 для стеклопакета 32 мм', 101.00, 100, 0, 7.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('АРМ-58-Р', 'А-58-Р-1,5', 'Армирование рамы и импоста KBE 58, сталь 1,5 мм', 168.00, 100, 0, 4.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('АРМ-58-С', 'А-58-С-1,5', 'Армирование створки KBE 58, сталь 1,5 мм', 154.00, 100, 0, 4.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('АРМ-70-Р', 'А-70-Р-2,0', 'Армирование рамы и импоста KBE 70, сталь 2 мм', 214.00, 100, 0, 4.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('АРМ-70-С', 'А-70-С-1,5', 'Армирование створки KBE 70, сталь 1,5 мм', 186.00, 100, 0, 4.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ЛАМ-ЗД', 'Л-2178001', 'Ламинация «Золотой дуб», односторонняя', 265.00, 100, 0, 8.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ЛАМ-МАХ', 'Л-2097013', 'Ламинация «Махагон», односторонняя', 265.00, 100, 0, 8.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('УПЛ-EPDM', 'У-EPDM-9', 'Уплотнитель EPDM контурный, чёрный', 38.50, 100, 0, 10.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('УПЛ-СРЕДН', 'У-СР-70', 'Уплотнитель средний KBE 70', 44.00, 100, 0, 10.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ВОДООТВ', 'ВК-01', 'Колпачок водоотводящий, белый', 9.50, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СОЕД-ИМП', 'СИ-58/70', 'Соединитель импоста механический', 72.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СП-4-16-4', 'СП 4М1-16-4М1', 'Стеклопакет однокамерный 4-16-4', 1850.00, 100, 0, 0.00, 'кв.м', 'кв.м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СП-4-10-4-10-4', 'СП 4М1-10-4М1-10-4М1', 'Стеклопакет двухкамерный 4-10-4-10-4', 2640.00, 100, 0, 0.00, 'кв.м', 'кв.м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СП-4-10-4-10-4И', 'СП 4М1-10-4М1-10-И4', 'Стеклопакет двухкамерный энергосберегающий 4-10-4-10-4И', 3120.00, 100, 0, 0.00, 'кв.м', 'кв.м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СЭНДВИЧ-24', 'СЭН-24-Б', 'Сэндвич-панель 24 мм, белая', 1280.00, 100, 0, 3.00, 'кв.м', 'кв.м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СЭНДВИЧ-32', 'СЭН-32-Б', 'Сэндвич-панель 32 мм, белая', 1460.00, 100, 0, 3.00, 'кв.м', 'кв.м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПОДКЛ-СП', 'ПП-3-100', 'Подкладка под стеклопакет 3 мм', 2.40, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ФУРН-ПО', 'ROTO-NT-ПО', 'Комплект фурнитуры поворотно-откидной Roto NT', 2950.00, 100, 0, 0.00, 'компл.', 'компл.', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПРИЖИМ-СР', 'ROTO-NT-СП', 'Средний прижим Roto NT', 410.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('РУЧКА-ОК', 'HOPPE-ATL-W', 'Ручка оконная Hoppe Atlanta, белая', 520.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ФУРН-ДВ', 'ROTO-DV', 'Комплект фурнитуры балконной двери Roto', 3480.00, 100, 0, 0.00, 'компл.', 'компл.', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПЕТЛЯ-ДВ', 'ПД-100-Б', 'Петля дверная 100 кг, белая', 690.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('РУЧКА-ДВ', 'HOPPE-DV-2', 'Ручка балконная двусторонняя Hoppe', 1150.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ЗАЩЕЛКА-Б', 'ЗБ-01', 'Защёлка балконная с ручкой-ракушкой', 340.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПДК-300', 'ПДК-Д-300', 'Подоконник ПВХ Danke 300 мм, белый', 610.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПДК-400', 'ПДК-Д-400', 'Подоконник ПВХ Danke 400 мм, белый', 790.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ЗАГЛ-ПДК', 'ЗП-Д', 'Заглушка торцевая подоконника', 45.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ОТЛИВ-150', 'ОТ-150-Б', 'Отлив оцинкованный с полимерным покрытием 150 мм', 210.00, 100, 0, 5.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПЕНА-750', 'ПЕНА-ПРОФ-750', 'Пена монтажная профессиональная, 750 мл', 640.00, 100, 0, 0.00, 'баллон', 'баллон', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('АНКЕР-10', 'АП-10-132', 'Анкерная пластина 10 x 132 мм', 18.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПСУЛ', 'ПСУЛ-20', 'Лента ПСУЛ 20 мм', 32.00, 100, 0, 10.00, 'м', 'м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПАРОИЗОЛ', 'ЛП-70', 'Лента пароизоляционная 70 мм', 41.00, 100, 0, 10.00, 'м', 'м', 1);

-- The details of the demo range as the technical card prints them: a detail's
-- article in the description files (after calc.exp's [ID] aliases) is the ID
-- of its row here, which gives the card its "Артикул" (and its name where the
-- detail has none). Details are priced through their materials, so their own
-- price is 0; no calculation names them as materials.

INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('РАМА', 'ИЗД-100', 'Рама оконного блока', 0.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СТВОРКА', 'ИЗД-200', 'Створка оконная', 0.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СТВОРКА_ДВ', 'ИЗД-210', 'Створка дверная', 0.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ИМП', 'ИЗД-300', 'Импост', 0.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СТЕКЛОПАКЕТ', 'ИЗД-400', 'Стеклопакет по размеру', 0.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('СЭНДВИЧ', 'ИЗД-410', 'Сэндвич-панель по размеру', 0.00, 100, 0, 0.00, 'шт', 'шт', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПДК', 'ИЗД-500', 'Подоконник по размеру', 0.00, 100, 0, 0.00, 'шт', 'шт', 1);

-- Additional materials, typed by hand in their input unit (edit_izm, factor edit_k)

INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('МОСКИТ', 'МС-Р-Б', 'Москитная сетка рамочная, белая', 950.00, 100, 1, 0.00, 'кв.м', 'кв.м', 1);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ОТКОС-250', 'ОС-250-3', 'Откос ПВХ сэндвич 250 мм', 290.00, 100, 1, 10.00, 'м', 'лист 3 м', 3);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ГЕРМЕТИК', 'ГС-310-Б', 'Герметик силиконовый, белый', 1.10, 100, 1, 0.00, 'мл', 'туба 310 мл', 310);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ПЕНА-ЗИМ', 'ПЕНА-З-750', 'Пена монтажная зимняя, 750 мл', 0.95, 100, 1, 0.00, 'мл', 'баллон 750 мл', 750);
INSERT INTO materials (id, art, name, price_m, priority, prizsm, norma, izm, edit_izm, edit_k)
VALUES ('ДЕМОНТАЖ', 'УСЛ-ДМ', 'Демонтаж старого окна (услуга)', 650.00, 100, 1, 0.00, 'кв.м', 'кв.м', 1);

-- A calculation profile (read by the settings window only)

INSERT INTO profiles (name, filename, defmaterialselect, isdefault)
VALUES ('Стандартный', 'calc.exp', '"ПРОФИЛЬ=KBE58","СТЕКЛО=СП2","ЦВЕТ=Белый"', 1);

-- An order in work with three positions, one of each demo product, calculated
-- and priced as the position dialog's OK and the order editor's
-- "Пересчитать" (installation counted, credit not) do it:
--   a two-part window, W=1500, H=1400, W1=750, W2=750, single-chamber glass,
--     with a mosquito net and a tube of sealant;
--   two single-sash windows, W=1300, H=1400, the default choices, with two
--     sheets of PVC reveal;
--   a balcony door, W=900, H=2100, HN=700, the default choices.

INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,
                    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)
SELECT DATE '2026-12-14', DATE '2026-12-28', c.code_client, f.code_client, 10000, 0,
       'Замер выполнен 12.12, подоконник 400 мм', 'Московская обл., Истринский р-н, СНТ «Рассвет», уч. 42',
       1, 450, 1, 12.5, 0, 127, 1, 1.35
FROM clients c, clients f
WHERE c.name_client = 'Иванов Сергей Петрович' AND f.name_client = 'ООО «Оконная мастерская»';

INSERT INTO orderdetail (code_order, code_prod, qty, basicmaterials)
SELECT o.code_order, p.code_prod, 1, '"ПРОФИЛЬ=KBE58","СТЕКЛО=СП1","ЦВЕТ=БЕЛЫЙ"'
FROM orders o, productions p WHERE o.numdoc = 127 AND p.filename = 'okno2.001';
INSERT INTO orderdetail (code_order, code_prod, qty, basicmaterials)
SELECT o.code_order, p.code_prod, 2, '"ПРОФИЛЬ=KBE58","СТЕКЛО=СП2","ЦВЕТ=БЕЛЫЙ"'
FROM orders o, productions p WHERE o.numdoc = 127 AND p.filename = 'okno1.001';
INSERT INTO orderdetail (code_order, code_prod, qty, basicmaterials)
SELECT o.code_order, p.code_prod, 1, '"ПРОФИЛЬ=KBE58","СТЕКЛО=СП2","ЦВЕТ=БЕЛЫЙ"'
FROM orders o, productions p WHERE o.numdoc = 127 AND p.filename = 'dver.001';

-- The sizes, in the order of each product's size list.
INSERT INTO sizes (code_pos, name_size, value_size)
SELECT d.code_pos, s.name_size, s.value_size
FROM orderdetail d
JOIN productions p ON p.code_prod = d.code_prod
JOIN (SELECT 1 AS n, CAST('okno2.001' AS VARCHAR(50)) AS filename, CAST('W' AS VARCHAR(50)) AS name_size,
             CAST('1500' AS VARCHAR(50)) AS value_size FROM rdb$database
      UNION ALL SELECT 2, 'okno2.001', 'H', '1400' FROM rdb$database
      UNION ALL SELECT 3, 'okno2.001', 'W1', '750' FROM rdb$database
      UNION ALL SELECT 4, 'okno2.001', 'W2', '750' FROM rdb$database
      UNION ALL SELECT 5, 'okno1.001', 'W', '1300' FROM rdb$database
      UNION ALL SELECT 6, 'okno1.001', 'H', '1400' FROM rdb$database
      UNION ALL SELECT 7, 'dver.001', 'W', '900' FROM rdb$database
      UNION ALL SELECT 8, 'dver.001', 'H', '2100' FROM rdb$database
      UNION ALL SELECT 9, 'dver.001', 'HN', '700' FROM rdb$database) s ON s.filename = p.filename
ORDER BY s.n;

-- The additional materials added by hand (quantities in the stock unit).
INSERT INTO positions (code_pos, code_material, qty)
SELECT d.code_pos, m.code_material, r.qty
FROM orderdetail d
JOIN productions p ON p.code_prod = d.code_prod
JOIN (SELECT CAST('okno2.001' AS VARCHAR(50)) AS filename, CAST('МОСКИТ' AS VARCHAR(50)) AS id,
             CAST(0.38 AS NUMERIC(18,2)) AS qty FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ГЕРМЕТИК', 310 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ОТКОС-250', 6 FROM rdb$database) r ON r.filename = p.filename
JOIN materials m ON m.id = r.id;

-- The basic materials that the calculation gives for each position.
INSERT INTO positions (code_pos, code_material, qty)
SELECT d.code_pos, m.code_material, r.qty
FROM orderdetail d
JOIN productions p ON p.code_prod = d.code_prod
JOIN (SELECT CAST('okno2.001' AS VARCHAR(50)) AS filename, CAST('KBE58-101' AS VARCHAR(50)) AS id,
             CAST(5.8 AS NUMERIC(18,2)) AS qty FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'АРМ-58-Р', 6.53 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ВОДООТВ', 4 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'УПЛ-EPDM', 9.7 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ОТЛИВ-150', 1.54 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'KBE58-301', 1.27 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'СОЕД-ИМП', 2 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'СП-4-16-4', 1.54 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'KBE58-401-24', 7.45 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ПОДКЛ-СП', 16 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'KBE58-201', 3.92 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'АРМ-58-С', 3.52 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ФУРН-ПО', 1 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'РУЧКА-ОК', 1 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ПДК-400', 1.6 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ЗАГЛ-ПДК', 2 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ПЕНА-750', 2 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'АНКЕР-10', 13 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ПСУЛ', 5.8 FROM rdb$database
      UNION ALL SELECT 'okno2.001', 'ПАРОИЗОЛ', 5.8 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'KBE58-101', 5.4 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'АРМ-58-Р', 4.9 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ВОДООТВ', 4 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'УПЛ-EPDM', 10.4 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ОТЛИВ-150', 1.34 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'KBE58-201', 4.96 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'АРМ-58-С', 4.56 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ФУРН-ПО', 1 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ПРИЖИМ-СР', 1 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'РУЧКА-ОК', 1 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'СП-4-10-4-10-4', 1.29 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'KBE58-401-32', 4.54 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ПОДКЛ-СП', 8 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ПДК-300', 1.4 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ЗАГЛ-ПДК', 2 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ПЕНА-750', 2 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'АНКЕР-10', 13 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ПСУЛ', 5.4 FROM rdb$database
      UNION ALL SELECT 'okno1.001', 'ПАРОИЗОЛ', 5.4 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'KBE58-101', 6 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'АРМ-58-Р', 6.06 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ВОДООТВ', 2 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'УПЛ-EPDM', 11.6 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'KBE58-211', 5.56 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'АРМ-58-С', 5.16 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ФУРН-ДВ', 1 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ПЕТЛЯ-ДВ', 3 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'РУЧКА-ДВ', 1 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ЗАЩЕЛКА-Б', 1 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'KBE58-301', 0.6 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'СОЕД-ИМП', 2 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'СП-4-10-4-10-4', 0.77 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'KBE58-401-32', 6.18 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ПОДКЛ-СП', 12 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'СЭНДВИЧ-32', 0.39 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ПЕНА-750', 2 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'АНКЕР-10', 14 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ПСУЛ', 6 FROM rdb$database
      UNION ALL SELECT 'dver.001', 'ПАРОИЗОЛ', 6 FROM rdb$database) r ON r.filename = p.filename
JOIN materials m ON m.id = r.id;

-- The calculated glass and area, and the sums the order editor's "Пересчитать" gives.
UPDATE orderdetail d SET glass_type = '4-16-4', winsq = 2.1, summa_sm = 947.7, summa_pos = 25516.03
WHERE d.code_prod = (SELECT code_prod FROM productions WHERE filename = 'okno2.001');
UPDATE orderdetail d SET glass_type = '4-10-4-10-4', winsq = 3.64, summa_sm = 5167.8, summa_pos = 53281.23
WHERE d.code_prod = (SELECT code_prod FROM productions WHERE filename = 'okno1.001');
UPDATE orderdetail d SET glass_type = '4-10-4-10-4', winsq = 1.89, summa_sm = 0, summa_pos = 28635.43
WHERE d.code_prod = (SELECT code_prod FROM productions WHERE filename = 'dver.001');
UPDATE orders SET summa_order = 110866.19 WHERE numdoc = 127;

-- Four more orders, headers only, dated from the day the demo database is made,
-- so that the orders register shows every state: one overdue (red), two
-- waiting (yellow) and one completed and paid (normal colours).

INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,
                    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)
SELECT CURRENT_DATE - 20, CURRENT_DATE - 3, c.code_client, f.code_client, 200000, 486500,
       'Остекление офиса, 12 окон, 3 этаж', 'г. Москва, Дербеневская наб., д. 11, корп. А, офис 305',
       1, 450, 1, 12.5, 0, 125, 1, 1.35
FROM clients c, clients f
WHERE c.name_client = 'ООО «СтройИнвест»' AND f.name_client = 'ООО «Тёплый дом»';

INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,
                    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)
SELECT CURRENT_DATE - 45, CURRENT_DATE - 15, c.code_client, f.code_client, 74820, 74820,
       'Две двери ПВХ в торговый зал', 'г. Химки, ул. Московская, д. 21, пом. 4',
       2, 450, 1, 12.5, 1, 124, 1, 1.35
FROM clients c, clients f
WHERE c.name_client = 'ИП Соколов Дмитрий Андреевич' AND f.name_client = 'ООО «Оконная мастерская»';

INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,
                    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)
SELECT CURRENT_DATE - 2, CURRENT_DATE + 12, c.code_client, f.code_client, 0, 0,
       'Балконный блок, замер назначен', 'г. Красногорск, ул. Ленина, д. 38, кв. 112',
       0, 450, 1, 12.5, 0, 0, 1, 1.35
FROM clients c, clients f
WHERE c.name_client = 'Петрова Анна Викторовна' AND f.name_client = 'ООО «Оконная мастерская»';

INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,
                    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)
SELECT CURRENT_DATE, CURRENT_DATE + 25, c.code_client, f.code_client, 0, 0,
       'Витраж в переговорную, ждём согласования', 'г. Москва, Дербеневская наб., д. 11, корп. А, офис 301',
       0, 450, 0, 12.5, 0, 0, 1, 1.35
FROM clients c, clients f
WHERE c.name_client = 'ООО «СтройИнвест»' AND f.name_client = 'ООО «Тёплый дом»';
