#!/usr/bin/python3
"""Checks that networkx reads the drawn graphs morvane exports as exactly
their nodes and edges: no node that stands for a subgraph, no element twice.

  scripts/check-networkx-read.py [--morvane BIN] [FILE.graphml ...]

Without files it exports the drawn graph of the sample graph under each
layout (and bundled, and by graph hierarchy) with `morvane --export-drawn`
and checks each; files given are checked as they are. For every file the
nodes and edges that networkx's read_graphml returns must be the <node> and
<edge> elements the file declares, each declared once, and the subgraphs
that nodes and edges list in their "morvane.subgraphs" value must be
recorded in the graph's.

Needs networkx for this interpreter (Debian: apt-get install python3-networkx,
for /usr/bin/python3; another python3 on the PATH may lack it). Not part of
the test suite.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

try:
    import networkx as nx
except ImportError:
    sys.exit("check-networkx-read: networkx is missing (Debian: apt-get install python3-networkx)")

NS = "{http://graphml.graphdrawing.org/xmlns}"
HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUTS = ["Squarified Tree Map", "Geo Treemap", "SunBurst", "Bubble Tree", "Improved Walker", "Tree Radial"]


def declared(path):
    """The ids of every <node> and the (source, target, id) of every <edge>,
    at any depth, with how many times each is declared."""
    nodes, edges = {}, {}
    for element in ET.parse(path).getroot().iter():
        if element.tag == NS + "node":
            nodes[element.get("id")] = nodes.get(element.get("id"), 0) + 1
        elif element.tag == NS + "edge":
            key = (element.get("source"), element.get("target"), element.get("id"))
            edges[key] = edges.get(key, 0) + 1
    return nodes, edges


def check(path):
    nodes, edges = declared(path)
    problems = [f"node {n} declared {c} times" for n, c in nodes.items() if c > 1]
    problems += [f"edge {e} declared {c} times" for e, c in edges.items() if c > 1]
    graph = nx.read_graphml(path, force_multigraph=True)
    if set(graph.nodes()) != set(nodes):
        missing = set(nodes) - set(graph.nodes())
        extra = set(graph.nodes()) - set(nodes)
        problems.append(f"networkx nodes differ: {len(missing)} missing, {len(extra)} extra")
    # A multigraph keys each edge by its id in the file.
    read_edges = sorted((s, t, k) for s, t, k in graph.edges(keys=True))
    if read_edges != sorted(edges):
        problems.append(f"networkx edges differ: {len(read_edges)} read, {len(edges)} declared")
    recorded = {r["id"] for r in json.loads(graph.graph.get("morvane.subgraphs", "[]"))}
    listed = [d.get("morvane.subgraphs", "") for _, d in graph.nodes(data=True)]
    listed += [d.get("morvane.subgraphs", "") for _, _, d in graph.edges(data=True)]
    unknown = {g for text in listed for g in text.split()} - recorded
    if unknown:
        problems.append(f"membership names unrecorded subgraphs {sorted(unknown)}")
    return len(nodes), graph.number_of_nodes(), len(edges), graph.number_of_edges(), problems


def export_cases(morvane, folder):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    cases = [[("--layout", layout)] for layout in LAYOUTS]
    cases.append([("--layout", "Tree Radial"), ("--bundle",)])
    for options in cases:
        name = "-".join(o[-1].replace(" ", "") for o in options)
        out = os.path.join(folder, name + ".graphml")
        arguments = [morvane] + [a for o in options for a in o] + ["--export-drawn", out]
        run = subprocess.run(arguments, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            sys.exit(f"check-networkx-read: {' '.join(arguments)} failed:\n{run.stderr}")
        yield " ".join(a for o in options for a in o), out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--morvane", default=os.path.join(HERE, "..", "build", "bin", "morvane"))
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()
    failed = False
    with tempfile.TemporaryDirectory() as folder:
        cases = [(f, f) for f in args.files] if args.files else list(export_cases(args.morvane, folder))
        print(f"{'case':40} {'nodes':>7} {'nx':>7} {'edges':>7} {'nx':>7}  result")
        for name, path in cases:
            n, nn, e, ne, problems = check(path)
            failed |= bool(problems)
            print(f"{name[:40]:40} {n:7} {nn:7} {e:7} {ne:7}  {'ok' if not problems else '; '.join(problems)}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
