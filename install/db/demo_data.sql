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

-- An order in work: one two-part window, calculated with the default choices
-- except the glass, sizes W=1500, H=1400, W1=750, W2=750.

INSERT INTO orders (date_order, date_complite, code_client, code_myfirm, summa_opl, summa_order, prim,
                    addrdest, status_order, mont, ismont, credit, iscredit, numdoc, k1, k2)
SELECT DATE '2026-12-14', DATE '2026-12-28', c.code_client, f.code_client, 10000, 0,
       'Замер выполнен 12.12, подоконник 400 мм', 'Московская обл., Истринский р-н, СНТ «Рассвет», уч. 42',
       1, 450, 1, 12.5, 0, 127, 1, 1.35
FROM clients c, clients f
WHERE c.name_client = 'Иванов Сергей Петрович' AND f.name_client = 'ООО «Оконная мастерская»';

INSERT INTO orderdetail (code_order, code_prod, qty, basicmaterials, glass_type, winsq)
SELECT o.code_order, p.code_prod, 1, '"ПРОФИЛЬ=KBE58","СТЕКЛО=СП1","ЦВЕТ=Белый"', '4-16-4', 2.10
FROM orders o, productions p
WHERE o.numdoc = 127 AND p.filename = 'okno2.001';

INSERT INTO sizes (code_pos, name_size, value_size) SELECT code_pos, 'W', '1500' FROM orderdetail;
INSERT INTO sizes (code_pos, name_size, value_size) SELECT code_pos, 'H', '1400' FROM orderdetail;
INSERT INTO sizes (code_pos, name_size, value_size) SELECT code_pos, 'W1', '750' FROM orderdetail;
INSERT INTO sizes (code_pos, name_size, value_size) SELECT code_pos, 'W2', '750' FROM orderdetail;

INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 5.80 FROM orderdetail d, materials m WHERE m.id = 'KBE58-101';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 6.53 FROM orderdetail d, materials m WHERE m.id = 'АРМ-58-Р';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 4.00 FROM orderdetail d, materials m WHERE m.id = 'ВОДООТВ';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 9.70 FROM orderdetail d, materials m WHERE m.id = 'УПЛ-EPDM';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 1.54 FROM orderdetail d, materials m WHERE m.id = 'ОТЛИВ-150';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 1.27 FROM orderdetail d, materials m WHERE m.id = 'KBE58-301';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 2.00 FROM orderdetail d, materials m WHERE m.id = 'СОЕД-ИМП';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 1.54 FROM orderdetail d, materials m WHERE m.id = 'СП-4-16-4';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 7.45 FROM orderdetail d, materials m WHERE m.id = 'KBE58-401-24';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 16.00 FROM orderdetail d, materials m WHERE m.id = 'ПОДКЛ-СП';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 3.92 FROM orderdetail d, materials m WHERE m.id = 'KBE58-201';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 3.52 FROM orderdetail d, materials m WHERE m.id = 'АРМ-58-С';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 1.00 FROM orderdetail d, materials m WHERE m.id = 'ФУРН-ПО';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 1.00 FROM orderdetail d, materials m WHERE m.id = 'РУЧКА-ОК';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 1.60 FROM orderdetail d, materials m WHERE m.id = 'ПДК-400';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 2.00 FROM orderdetail d, materials m WHERE m.id = 'ЗАГЛ-ПДК';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 2.00 FROM orderdetail d, materials m WHERE m.id = 'ПЕНА-750';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 13.00 FROM orderdetail d, materials m WHERE m.id = 'АНКЕР-10';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 5.80 FROM orderdetail d, materials m WHERE m.id = 'ПСУЛ';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 5.80 FROM orderdetail d, materials m WHERE m.id = 'ПАРОИЗОЛ';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 0.38 FROM orderdetail d, materials m WHERE m.id = 'МОСКИТ';
INSERT INTO positions (code_pos, code_material, qty) SELECT d.code_pos, m.code_material, 310 FROM orderdetail d, materials m WHERE m.id = 'ГЕРМЕТИК';

-- The position's sums priced as the position dialog prices them (k1 = 1, k2 = 1.35),
-- and the order sum with the installation total.

UPDATE orderdetail d SET
    summa_sm = 1.35 * (SELECT SUM((p.qty + p.qty * m.norma / 100) * m.price_m) FROM positions p, materials m
                       WHERE p.code_material = m.code_material AND p.code_pos = d.code_pos AND m.prizsm = 1),
    summa_pos = 1.35 * (SELECT SUM((p.qty + p.qty * m.norma / 100) * m.price_m) FROM positions p, materials m
                        WHERE p.code_material = m.code_material AND p.code_pos = d.code_pos);

UPDATE orders o SET summa_order = o.total_mont + (SELECT SUM(d.summa_pos) FROM orderdetail d WHERE d.code_order = o.code_order);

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
