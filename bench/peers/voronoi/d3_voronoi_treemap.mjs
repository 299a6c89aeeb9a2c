// Times d3-voronoi-treemap on the trees that `layouts_voronoi_bench --export_trees=DIR`
// writes, and measures its cell areas the same way the C++ side does, so the two
// can be put side by side.
//
//   node d3_voronoi_treemap.mjs [--repeat=N] TREE.json...
//
// A tree file is {"name": str, "parents": [-1, p1, p2, ...], "weights": [w0, w1, ...]}:
// breadth-first parent indices (-1 for the root) and leaf weights (inner entries
// are ignored). Prints one JSON line per tree.
import { readFileSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import { hierarchy } from 'd3-hierarchy';
import { voronoiTreemap } from 'd3-voronoi-treemap';

const ROOT_SIDES = 64;
const RADIUS = 1;

function fail(message) {
  process.stderr.write(`d3_voronoi_treemap.mjs: ${message}\n`);
  process.exit(2);
}

// Same generator on both sides would not be enough: Math.random would make d3
// differ from run to run. mulberry32 with a fixed seed keeps it repeatable.
function seededRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function readTree(path) {
  let json;
  try {
    json = JSON.parse(readFileSync(path, 'utf8'));
  } catch (e) {
    fail(`${path}: ${e.message}`);
  }
  const { parents, weights } = json;
  if (!Array.isArray(parents) || parents.length === 0) fail(`${path}: "parents" must be a non-empty array`);
  if (!Array.isArray(weights) || weights.length !== parents.length)
    fail(`${path}: "weights" must have one entry per node (${parents.length})`);
  if (parents[0] !== -1) fail(`${path}: parents[0] must be -1 (the root)`);
  const nodes = parents.map((_, i) => ({ index: i, weight: weights[i], children: [] }));
  for (let i = 1; i < parents.length; ++i) {
    const p = parents[i];
    if (!Number.isInteger(p) || p < 0 || p >= i) fail(`${path}: parents[${i}] = ${p} must be an earlier node`);
    nodes[p].children.push(nodes[i]);
  }
  for (const n of nodes) if (n.children.length === 0) delete n.children;
  return { name: json.name ?? path, parents, nodes };
}

function circle() {
  const points = [];
  for (let i = 0; i < ROOT_SIDES; ++i) {
    const a = (2 * Math.PI * i) / ROOT_SIDES;
    points.push([RADIUS * Math.cos(a), RADIUS * Math.sin(a)]);
  }
  return points;
}

function polygonArea(polygon) {
  if (!polygon || polygon.length < 3) return 0;
  let s = 0;
  for (let i = 0; i < polygon.length; ++i) {
    const [ax, ay] = polygon[i];
    const [bx, by] = polygon[(i + 1) % polygon.length];
    s += ax * by - ay * bx;
  }
  return Math.abs(s) / 2;
}

// Each non-root cell against its share of its parent's achieved area, the
// measures the C++ benchmark reports too: the mean relative error, the share of
// cells off by more than 20%, and sum |area - target| / sum target.
function areaErrors(root, nodeCount) {
  const area = new Float64Array(nodeCount);
  const value = new Float64Array(nodeCount);
  const parent = new Int32Array(nodeCount).fill(-1);
  root.each((n) => {
    area[n.data.index] = polygonArea(n.polygon);
    value[n.data.index] = n.value;
    if (n.parent) parent[n.data.index] = n.parent.data.index;
  });
  let sum = 0;
  let over20 = 0;
  let missed = 0;
  let wanted = 0;
  for (let i = 1; i < nodeCount; ++i) {
    const target = (area[parent[i]] * value[i]) / value[parent[i]];
    const error = target > 0 ? Math.abs(area[i] - target) / target : 1;
    sum += error;
    if (error > 0.2) ++over20;
    missed += Math.abs(area[i] - target);
    wanted += target;
  }
  return { mean: sum / (nodeCount - 1), over20: over20 / (nodeCount - 1), areaWeighted: missed / wanted };
}

function run(tree, repeat) {
  const times = [];
  let errors;
  for (let r = 0; r < repeat; ++r) {
    const root = hierarchy(tree.nodes[0]).sum((d) => (d.children ? 0 : d.weight > 0 ? d.weight : 1));
    const layout = voronoiTreemap().clip(circle()).prng(seededRandom(12345 + r));
    const start = performance.now();
    layout(root);
    times.push(performance.now() - start);
    errors = areaErrors(root, tree.parents.length);
  }
  times.sort((a, b) => a - b);
  return {
    peer: 'd3-voronoi-treemap',
    tree: tree.name,
    nodes: tree.parents.length,
    leaves: tree.nodes.filter((n) => !n.children).length,
    medianMs: times[Math.floor(times.length / 2)],
    meanRelativeAreaError: errors.mean,
    cellsOver20Percent: errors.over20,
    areaWeightedError: errors.areaWeighted,
  };
}

const args = process.argv.slice(2);
let repeat = 5;
const files = [];
for (const a of args) {
  if (a.startsWith('--repeat=')) repeat = Number(a.slice('--repeat='.length));
  else files.push(a);
}
if (files.length === 0 || !(repeat >= 1)) fail('usage: node d3_voronoi_treemap.mjs [--repeat=N] TREE.json...');
for (const f of files) console.log(JSON.stringify(run(readTree(f), repeat)));
