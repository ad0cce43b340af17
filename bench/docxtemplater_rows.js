// Fills the docxtemplater twin of the rows template (30 header tags and a
// 1 000-row table loop) the same number of times and reports ms per document.
// Usage: node docxtemplater_rows.js <folder> <iterations>
"use strict";
const fs = require("fs");
const path = require("path");
const PizZip = require("pizzip");
const Docxtemplater = require("docxtemplater");

const folder = process.argv[2];
const iterations = Number(process.argv[3] || 20);
const templatePath = path.join(folder, "rows-docxtemplater.docx");

function data() {
    const d = { TOTAL: "123 456,78", rows: [] };
    for (let i = 0; i < 30; ++i) d["H" + String(100 + i).slice(1)] = "Значение поля " + i;
    for (let row = 1; row <= 1000; ++row) {
        d.rows.push({
            N: String(row),
            ART: "ART-" + (10000 + row),
            NAME: "Профиль оконный ПВХ 70 мм, белый",
            QTY: String((row % 17) + 1),
            SUM: row * 37 + ",50",
        });
    }
    return d;
}

function fill(values) {
    const zip = new PizZip(fs.readFileSync(templatePath));
    const doc = new Docxtemplater(zip, { paragraphLoop: true, linebreaks: true });
    doc.render(values);
    const out = doc.getZip().generate({ type: "nodebuffer", compression: "DEFLATE" });
    fs.writeFileSync(path.join(folder, "rows-docxtemplater-out.docx"), out);
}

const values = data();
for (let i = 0; i < 3; ++i) fill(values);
const start = process.hrtime.bigint();
for (let i = 0; i < iterations; ++i) fill(values);
const ms = Number(process.hrtime.bigint() - start) / 1e6 / iterations;
console.log(ms.toFixed(2));
