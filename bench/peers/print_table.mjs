// Reads the rows run.sh collected (kind, program, layout, leaves, ms, fresh
// ms, metrics) and prints the comparison table and the quality figures.
import { readFileSync } from "node:fs";

const rows = readFileSync(0, "utf8").trim().split("\n").filter(Boolean).map((line) => {
  const [kind, program, layout, leaves, ms, fresh, metrics = ""] = line.split("\t");
  return { kind, program, layout, leaves: Number(leaves), ms, fresh, metrics: metrics.trim() };
});

const keyOf = (r) => `${r.layout}\t${r.leaves}`;
const cells = new Map();
for (const r of rows) {
  const key = keyOf(r);
  if (!cells.has(key)) cells.set(key, { layout: r.layout, leaves: r.leaves, ours: null, peers: [], notes: [] });
  const cell = cells.get(key);
  if (r.ms !== "-") {
    if (r.kind === "ours" && !cell.ours) cell.ours = r;
    if (r.kind === "peer") cell.peers.push(r);
  }
  if (r.metrics) cell.notes.push(`${r.kind === "ours" ? "ours" : r.program}: ${r.metrics}`);
}

const number = (v) => (v === undefined || v === null || v === "-" || isNaN(Number(v)) ? null : Number(v));
const show = (v, digits = 2) => (v === null ? "-" : v.toFixed(digits));
const oursAt = (layout, leaves) => number(cells.get(`${layout}\t${leaves}`)?.ours?.ms);

const header = ["layout", "leaves", "ours ms", "ours fresh ms", "peer", "peer ms", "peer/ours", "ours growth 100k->1M"];
const table = [header];
const ordered = [...cells.values()].sort((a, b) => (a.layout === b.layout ? a.leaves - b.leaves : 0));
const layoutOrder = [...new Set(rows.map((r) => r.layout))];
ordered.sort((a, b) => layoutOrder.indexOf(a.layout) - layoutOrder.indexOf(b.layout) || a.leaves - b.leaves);
for (const c of ordered) {
  const ours = number(c.ours?.ms);
  const peers = c.peers.length ? c.peers : [null];
  for (const p of peers) {
    const theirs = number(p?.ms);
    let growth = "";
    if (c.leaves === 1000000) {
      const small = oursAt(c.layout, 100000);
      if (small && ours) growth = `${(ours / small).toFixed(1)}x`;
    }
    table.push([
      c.layout, String(c.leaves), show(ours), show(number(c.ours?.fresh)),
      p ? p.program.replace(/\.mjs$/, "") : "-",
      p ? (theirs === null ? p.ms : show(theirs)) : "-",
      ours && theirs ? `${(theirs / ours).toFixed(1)}x` : "-", growth,
    ]);
  }
}

const widths = header.map((_, k) => Math.max(...table.map((r) => r[k].length)));
const line = (r) => "| " + r.map((v, k) => (k < 2 || k === 4 ? v.padEnd(widths[k]) : v.padStart(widths[k]))).join(" | ") + " |";
console.log(line(table[0]));
console.log("|" + widths.map((w, k) => (k < 2 || k === 4 ? "-".repeat(w + 2) : "-".repeat(w + 1) + ":")).join("|") + "|");
for (const r of table.slice(1)) console.log(line(r));

const noted = ordered.filter((c) => c.notes.length);
if (noted.length) {
  console.log("\nQuality and checks:");
  for (const c of noted) console.log(`  ${c.layout} ${c.leaves}: ${c.notes.join("; ")}`);
}
