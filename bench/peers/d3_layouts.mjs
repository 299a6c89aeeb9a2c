// The d3-hierarchy side of the comparison: reads the trees bench_peers_layouts
// wrote and prints one row per layout and size, as the driver does:
//   row <layout> <leaves> <ms> - <key=value ...>
// Timed: the layout call only (treemap(root), partition(root), tree(root),
// pack(root), cluster(root)) on a hierarchy built, summed and (for the treemap)
// sorted beforehand, after three warm-up calls; the fastest of several runs.
import { readFileSync } from "node:fs";
import { performance } from "node:perf_hooks";
import * as d3 from "d3-hierarchy";

const [dir, ...sizeArgs] = process.argv.slice(2);
if (!dir) {
  console.error("usage: node d3_layouts.mjs DIR [LEAVES...]");
  process.exit(2);
}
const sizes = sizeArgs.length ? sizeArgs.map(Number) : [10000, 100000, 1000000];

function loadTree(leaves) {
  const file = `${dir}/tree-${leaves}.json`;
  const { parents, weights } = JSON.parse(readFileSync(file, "utf8"));
  const data = parents.map((_, i) => ({ i, w: weights[i], children: [] }));
  for (let i = 1; i < parents.length; ++i) data[parents[i]].children.push(data[i]);
  return data[0];
}

function runsFor(leaves) {
  return leaves >= 1000000 ? 7 : leaves >= 100000 ? 15 : 31;
}

// The fastest of several runs, the statistic the driver reports too.
function fastestMs(runs, run) {
  let best = Infinity;
  for (let k = 0; k < runs; ++k) {
    const start = performance.now();
    run();
    best = Math.min(best, performance.now() - start);
  }
  return best;
}

// Three untimed calls let the JIT settle before timing. A layout that throws
// gets a row saying so instead of stopping the other layouts.
function timeRow(name, leaves, run) {
  try {
    for (let k = 0; k < 3; ++k) run();
    const ms = fastestMs(runsFor(leaves), run);
    console.log(`row\t${name}\t${leaves}\t${ms.toFixed(3)}\t-\t`);
    return true;
  } catch (e) {
    console.log(`row\t${name}\t${leaves}\tfailed\t-\terror=${String(e.message || e.name || e).replace(/\s+/g, "_") || "Error"}`);
    return false;
  }
}

// d3.partition gives each node an angle range [x0, x1] and a radius range
// [y0, y1]; a sunburst renderer then needs what our SunBurst also returns:
// centroid, bounding box, the outline sampled every 3 degrees and a label path
// along the middle of the ring. Written here the plain way, into typed arrays
// sized first, so the JavaScript side does the same work as ours.
function sectorGeometry(root) {
  const step = (3 * Math.PI) / 180;
  const nodes = root.descendants();
  const n = nodes.length;
  const arcPoints = (span) => Math.max(2, Math.ceil(span / step - 1e-9) + 1);
  let outlineCount = 0, labelCount = 0;
  for (const d of nodes) {
    const k = arcPoints(d.x1 - d.x0);
    outlineCount += 2 * k, labelCount += k;
  }
  const cx = new Float64Array(n), cy = new Float64Array(n);
  const bw = new Float64Array(n), bh = new Float64Array(n);
  const outline = new Float32Array(2 * outlineCount), label = new Float32Array(2 * labelCount);
  let o = 0, l = 0;
  nodes.forEach((d, i) => {
    const a0 = d.x0, a1 = d.x1, ri = d.y0, ro = d.y1, span = a1 - a0;
    const h = span / 2, mid = a0 + h;
    const dist = h > 1e-12 ? ((2 / 3) * (ro * ro + ro * ri + ri * ri)) / (ro + ri) * (Math.sin(h) / h) : (2 / 3) * (ro * ro + ro * ri + ri * ri) / (ro + ri);
    cx[i] = dist * Math.cos(mid), cy[i] = dist * Math.sin(mid);
    const c0 = Math.cos(a0), s0 = Math.sin(a0), c1 = Math.cos(a1), s1 = Math.sin(a1);
    let minX = Math.min(ri * c0, ri * c1, ro * c0, ro * c1), maxX = Math.max(ri * c0, ri * c1, ro * c0, ro * c1);
    let minY = Math.min(ri * s0, ri * s1, ro * s0, ro * s1), maxY = Math.max(ri * s0, ri * s1, ro * s0, ro * s1);
    for (let q = Math.ceil(a0 / (Math.PI / 2)), k = 0; k < 4 && (q * Math.PI) / 2 <= a1; ++k, ++q) {
      const axis = ((q % 4) + 4) % 4;
      if (axis === 0) maxX = ro; else if (axis === 1) maxY = ro; else if (axis === 2) minX = -ro; else minY = -ro;
    }
    bw[i] = maxX - minX, bh[i] = maxY - minY;
    const k = arcPoints(span), rm = (ri + ro) / 2, upper = Math.sin(mid) > 0;
    for (let j = 0; j < k; ++j) {
      const a = a0 + (span * j) / (k - 1), c = Math.cos(a), s = Math.sin(a);
      outline[o + 2 * j] = ro * c, outline[o + 2 * j + 1] = ro * s;
      outline[o + 2 * (2 * k - 1 - j)] = ri * c, outline[o + 2 * (2 * k - 1 - j) + 1] = ri * s;
      const p = upper ? k - 1 - j : j;
      label[l + 2 * p] = rm * c, label[l + 2 * p + 1] = rm * s;
    }
    o += 4 * k, l += 2 * k;
  });
  return { cx, cy, bw, bh, outline, label };
}

function leafAspects(root) {
  const aspects = [];
  for (const leaf of root.leaves()) {
    const w = leaf.x1 - leaf.x0, h = leaf.y1 - leaf.y0;
    if (w > 0 && h > 0) aspects.push(Math.max(w / h, h / w));
  }
  aspects.sort((a, b) => a - b);
  const mean = aspects.reduce((s, v) => s + v, 0) / aspects.length;
  return `aspect_plain_mean=${mean.toFixed(4)} aspect_plain_median=${aspects[aspects.length >> 1].toFixed(4)}`;
}

function packAreaRatio(root) {
  let leafArea = 0;
  for (const leaf of root.leaves()) leafArea += leaf.r * leaf.r;
  return (root.r * root.r) / leafArea;
}

// Affine fit of our x onto d3's x: d3 scales and shifts the tidy tree, so
// the largest residual after the fit tells whether both drew the same tree.
function tidyMismatch(root, leaves) {
  let ours;
  try {
    ours = JSON.parse(readFileSync(`${dir}/tidy-x-${leaves}.json`, "utf8"));
  } catch {
    return "";
  }
  const theirs = new Float64Array(ours.length);
  root.each((n) => (theirs[n.data.i] = n.x));
  let minO = Infinity, maxO = -Infinity, minT = Infinity, maxT = -Infinity;
  for (let i = 0; i < ours.length; ++i) {
    minO = Math.min(minO, ours[i]), maxO = Math.max(maxO, ours[i]);
    minT = Math.min(minT, theirs[i]), maxT = Math.max(maxT, theirs[i]);
  }
  const scale = (maxT - minT) / (maxO - minO || 1);
  let worst = 0;
  for (let i = 0; i < ours.length; ++i)
    worst = Math.max(worst, Math.abs(minT + (ours[i] - minO) * scale - theirs[i]));
  return `tidy_max_deviation=${(worst / (maxT - minT || 1)).toExponential(2)}`;
}

for (const leaves of sizes) {
  const plain = d3.hierarchy(loadTree(leaves)).sum((d) => d.w);
  const sorted = d3.hierarchy(loadTree(leaves)).sum((d) => d.w).sort((a, b) => b.value - a.value);

  const treemap = d3.treemap().size([1000, 1000]).tile(d3.treemapSquarify);
  if (timeRow("treemap", leaves, () => treemap(sorted)))
    console.log(`row\ttreemap\t${leaves}\t-\t-\t${leafAspects(sorted)}`);

  const partition = d3.partition().size([2 * Math.PI, 1]);
  timeRow("partition", leaves, () => partition(plain));
  timeRow("sunburst", leaves, () => sectorGeometry(partition(plain)));

  const tree = d3.tree();
  if (timeRow("tree", leaves, () => tree(plain)))
    console.log(`row\ttree\t${leaves}\t-\t-\t${tidyMismatch(plain, leaves)}`);

  const pack = d3.pack().size([1000, 1000]);
  if (timeRow("pack", leaves, () => pack(plain)))
    console.log(`row\tpack\t${leaves}\t-\t-\tarea_ratio=${packAreaRatio(plain).toFixed(4)}`);

  const cluster = d3.cluster().size([2 * Math.PI, 1]);
  timeRow("radial", leaves, () => cluster(plain));
}
