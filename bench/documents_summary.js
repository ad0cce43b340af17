// Prints one line per goal of the documents benchmark from the files
// bench/run_documents.sh leaves in its work folder: the figure, the goal and
// whether it is met.
// Usage: node documents_summary.js <work folder> <rounds>
"use strict";
const fs = require("fs");
const path = require("path");

const work = process.argv[2];
const rounds = Number(process.argv[3]);

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

// The median real time (ms) of each benchmark over the given report files.
function times(files) {
    const all = {};
    for (const file of files) {
        for (const b of JSON.parse(fs.readFileSync(file)).benchmarks) {
            if (b.run_type === "aggregate" && b.aggregate_name !== "median") continue;
            const name = b.run_name || b.name;
            (all[name] = all[name] || []).push(b.real_time);
        }
    }
    const out = {};
    for (const [name, values] of Object.entries(all)) out[name] = median(values);
    return out;
}

function line(what, figure, goal, met) {
    console.log(`${what}: ${figure} (goal: ${goal}): ${met ? "met" : "not met"}`);
}

const roundFiles = [];
const theirs = { 1000: [], 10000: [] };
for (let r = 1; r <= rounds; ++r) {
    roundFiles.push(path.join(work, `rows-${r}.json`));
    for (const rows of [1000, 10000]) {
        theirs[rows].push(Number(fs.readFileSync(path.join(work, `docxtemplater-${rows}-${r}.txt`), "utf8")));
    }
}
const rowTimes = times(roundFiles);
const engine = times([path.join(work, "engine.json")]);

const b50 = engine["BM_FillBlocks/50"];
const b400 = engine["BM_FillBlocks/400"];
const b800 = engine["BM_FillBlocks/800"];
line("position blocks, 800 against 50",
     `${b800.toFixed(1)} ms against ${b50.toFixed(1)} ms, ${(b800 / b50).toFixed(1)}x (400 blocks: ${b400.toFixed(1)} ms, ${(b400 / b50).toFixed(1)}x)`,
     "at most 20x", b800 / b50 <= 20);
for (const rows of [10000, 50000]) {
    const save = engine[`BM_SaveRows/${rows}/manual_time`];
    const floor = engine[`BM_DeflateRows/${rows}`];
    line(`save of ${rows} rows against a bare deflate (level 1) of the same XML`,
         `${save.toFixed(1)} ms against ${floor.toFixed(1)} ms, ${(save / floor).toFixed(2)}x`, "at most 3x", save / floor <= 3);
}
const [peak, mainPart] = fs.readFileSync(path.join(work, "memory.txt"), "utf8").trim().split(/\s+/).map(Number);
line("peak memory of a 100000-row fill against its main part",
     `${(peak / 1048576).toFixed(0)} MB against ${(mainPart / 1048576).toFixed(0)} MB, ${(peak / mainPart).toFixed(2)}x`,
     "under 3x", peak / mainPart < 3);
for (const kind of ["paragraphs", "paragraphs-text", "elements-text", "noise", "names"]) {
    const [limitsPeak, seconds] =
        fs.readFileSync(path.join(work, `limits-${kind}.txt`), "utf8").trim().split(/\s+/).map(Number);
    line(`peak memory of open, fill and save of a template at the package limits (${kind})`,
         `${(limitsPeak / 1048576).toFixed(0)} MB, ${seconds.toFixed(1)} s of processor time`, "under 1 GB",
         limitsPeak < 1073741824);
}
for (const rows of [1000, 10000]) {
    const ours = rowTimes[`BM_FillRows/${rows}`];
    const their = median(theirs[rows]);
    line(`rows document of ${rows} rows against docxtemplater (both deflate level 1, runs interleaved, ${rounds} rounds)`,
         `engine ${ours.toFixed(1)} ms, docxtemplater ${their.toFixed(1)} ms, ${(their / ours).toFixed(2)}x as fast`,
         "at least 2x as fast", their / ours >= 2);
}
