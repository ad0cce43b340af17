// Fills the docxtemplater twin of the rows template (30 header tags and a
// table loop of the given number of rows) the given number of times, at the
// engine's deflate level (1), and prints the median ms per document.
// Usage: node docxtemplater_rows.js <folder> <rows> <iterations>
"use strict";
const fs = require("fs");
const path = require("path");
const PizZip = require("pizzip");
const Docxtemplater = require("docxtemplater");

const folder = process.argv[2];
const rows = Number(process.argv[3] || 1000);
const iterations = Number(process.argv[4] || 10);
const templatePath = path.join(folder, "rows-docxtemplater.docx");

function data() {
    const d = { TOTAL: "123 456,78", rows: [] };
    for (let i = 0; i < 30; ++i) d["H" + String(100 + i).slice(1)] = "Значение поля " + i;
    for (let row = 1; row <= rows; ++row) {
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
    const out = doc.getZip().generate({ type: "nodebuffer", compression: "DEFLATE", compressionOptions: { level: 1 } });
    fs.writeFileSync(path.join(folder, "rows-docxtemplater-out.docx"), out);
}

const values = data();
fill(values);
const times = [];
for (let i = 0; i < iterations; ++i) {
    const start = process.hrtime.bigint();
    fill(values);
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
console.log(times[Math.floor(times.length / 2)].toFixed(2));
