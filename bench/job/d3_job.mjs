// The job morvane's command runs, written with d3 as a d3 user would: read the
// node table, group it on a then b, weight the leaves by m, lay it out as a
// squarified tree map of 800 x 600. No edges and no drawing: d3 has neither.
// Usage: node d3_job.mjs NODES.csv
import { readFileSync } from "node:fs";
import { csvParse } from "d3-dsv";
import { group } from "d3-array";
import { hierarchy, treemap, treemapSquarify } from "d3-hierarchy";

const rows = csvParse(readFileSync(process.argv[2], "utf8"));
const root = hierarchy(group(rows, (d) => d.a, (d) => d.b))
  .sum((d) => (d.m === undefined ? 0 : +d.m))
  .sort((x, y) => y.value - x.value);
treemap().size([800, 600]).tile(treemapSquarify)(root);
// Read a result so that nothing above can be skipped.
if (!(root.leaves().length === rows.length)) process.exit(1);
