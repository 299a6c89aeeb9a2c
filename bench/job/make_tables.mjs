// Writes the seeded tables of the whole-job comparison:
//   nodes.csv: id,a,b,m  (ids 0..n-1; a among 40 groups, b among 1000; m from 1 to about 1100)
//   edges.csv: source,target  (n edges between uniformly drawn nodes)
// Usage: node make_tables.mjs NODES DIR [SEED]
import { openSync, writeSync, closeSync, mkdirSync } from "node:fs";

const [count, dir, seedText = "15"] = process.argv.slice(2);
const n = Number(count);
if (!Number.isInteger(n) || n <= 0 || !dir) {
  console.error("usage: node make_tables.mjs NODES DIR [SEED]");
  process.exit(2);
}

// mulberry32: small, fast and the same on every machine.
function generator(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function writeRows(path, header, row) {
  const fd = openSync(path, "w");
  writeSync(fd, header + "\n");
  const block = 65536;
  for (let start = 0; start < n; start += block) {
    const lines = [];
    for (let i = start; i < Math.min(n, start + block); ++i) lines.push(row(i));
    writeSync(fd, lines.join("\n") + "\n");
  }
  closeSync(fd);
}

mkdirSync(dir, { recursive: true });
const random = generator(Number(seedText));
writeRows(`${dir}/nodes.csv`, "id,a,b,m", (i) => {
  const a = Math.floor(random() * 40);
  const b = Math.floor(random() * 1000);
  const m = Math.round(Math.exp(7 * random()) * 1000) / 1000;
  return `${i},a${a},b${b},${m}`;
});
writeRows(`${dir}/edges.csv`, "source,target", () => `${Math.floor(random() * n)},${Math.floor(random() * n)}`);
