// Reads a tree morvane exported twice, as nested JSON (d3.hierarchy) and as
// a CSV table (d3.stratify), and checks that d3 sees one tree: the same
// number of nodes, the same names in the same breadth-first order, and sums
// that match the measures the CSV states.
//   node check.mjs TREE.json TREE.csv
import { readFileSync } from "node:fs";
import { hierarchy, stratify } from "d3-hierarchy";
import { csvParse } from "d3-dsv";

const [jsonPath, csvPath] = process.argv.slice(2);
if (!jsonPath || !csvPath) {
  console.error("usage: node check.mjs TREE.json TREE.csv");
  process.exit(2);
}

const fromJson = hierarchy(JSON.parse(readFileSync(jsonPath, "utf8"))).sum((d) => d.value ?? 0);
const rows = csvParse(readFileSync(csvPath, "utf8"));
const fromCsv = stratify()
  .id((d) => d.id)
  .parentId((d) => d.parent)(rows);

const jsonNodes = [];
fromJson.each((n) => jsonNodes.push(n));
const csvNodes = [];
fromCsv.each((n) => csvNodes.push(n));

const problems = [];
if (jsonNodes.length !== csvNodes.length)
  problems.push(`the JSON has ${jsonNodes.length} nodes, the CSV ${csvNodes.length}`);
const relative = (a, b) => Math.abs(a - b) / Math.max(1, Math.abs(a), Math.abs(b));
for (let i = 0; i < Math.min(jsonNodes.length, csvNodes.length) && problems.length < 10; ++i) {
  const j = jsonNodes[i], c = csvNodes[i];
  if (j.data.name !== c.data.label) problems.push(`node ${i}: "${j.data.name}" in the JSON, "${c.data.label}" in the CSV`);
  if (j.depth !== c.depth || Number(c.data.depth) !== c.depth) problems.push(`node ${i}: depths differ`);
  if (relative(j.value, Number(c.data.measure)) > 1e-9)
    problems.push(`node ${i} "${j.data.name}": d3's sum ${j.value}, the CSV's measure ${c.data.measure}`);
}

const leaves = fromJson.leaves().length;
console.log(`${jsonNodes.length} nodes (${leaves} leaves, height ${fromJson.height}), root sum ${fromJson.value}`);
if (problems.length) {
  for (const p of problems) console.log(`MISMATCH ${p}`);
  process.exit(1);
}
console.log("the JSON and the CSV give d3 the same tree and the same sums");
