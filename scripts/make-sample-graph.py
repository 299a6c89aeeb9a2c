#!/usr/bin/env python3
"""Writes examples/sources.graphml: this repository's own source files as a graph.

Nodes are the C++ sources, headers, forms and scripts; edges are the
#include lines between them. Each node carries the properties the Hierarchy
explorer can group on ("area", "folder", "kind"), a double to measure
("lines") and a label; the folders are nested subgraphs, so every hierarchy
type has something to show. Run it from anywhere; it only reads the tree.
"""
import os
import re
import sys
from xml.sax.saxutils import escape, quoteattr

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
AREAS = ["host", "views", "tests", "bench", "fuzz", "scripts"]
EXTENSIONS = {".h": "header", ".cpp": "source", ".ui": "form", ".py": "script", ".sh": "script",
              ".mjs": "script"}
COLORS = {"host": (64, 120, 200, 255), "views": (220, 120, 40, 255), "tests": (90, 170, 90, 255),
          "bench": (170, 90, 170, 255), "fuzz": (200, 70, 70, 255), "scripts": (120, 120, 120, 255)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def source_files():
    for area in AREAS:
        top = os.path.join(ROOT, area)
        for folder, dirs, files in os.walk(top):
            dirs[:] = sorted(d for d in dirs if d not in ("node_modules", "corpus", "data"))
            for name in sorted(files):
                ext = os.path.splitext(name)[1]
                if ext in EXTENSIONS:
                    yield os.path.relpath(os.path.join(folder, name), ROOT).replace(os.sep, "/")


def resolve(include, including, by_path, by_name):
    here = os.path.dirname(including)
    for candidate in (os.path.normpath(os.path.join(here, include)).replace(os.sep, "/"),
                      "host/" + include, "views/Hierarchical/" + include, "views/utils/" + include):
        if candidate in by_path:
            return candidate
    return by_name.get(os.path.basename(include))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "examples", "sources.graphml")
    files = list(source_files())
    by_path = {f: i for i, f in enumerate(files)}
    by_name = {}
    for f in files:
        by_name.setdefault(os.path.basename(f), f)
    texts = {f: open(os.path.join(ROOT, f), encoding="utf-8", errors="replace").read() for f in files}
    edges = []
    for f in files:
        seen = set()
        for include in INCLUDE.findall(texts[f]):
            target = resolve(include, f, by_path, by_name)
            if target and target != f and target not in seen:
                seen.add(target)
                edges.append((f, target))

    tree = {}
    for f in files:
        parts = f.split("/")[:-1]
        node = tree
        for p in parts:
            node = node.setdefault(p, {})
        node.setdefault("", []).append(f)

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<graphml xmlns="http://graphml.graphdrawing.org/xmlns">',
             '  <key id="name" for="graph" attr.name="name" attr.type="string"/>',
             '  <key id="area" for="node" attr.name="area" attr.type="string"/>',
             '  <key id="folder" for="node" attr.name="folder" attr.type="string"/>',
             '  <key id="kind" for="node" attr.name="kind" attr.type="string"/>',
             '  <key id="lines" for="node" attr.name="lines" attr.type="double"/>',
             '  <key id="viewLabel" for="node" attr.name="viewLabel" attr.type="string"/>',
             '  <key id="viewColor" for="node" attr.name="viewColor" attr.type="string"/>',
             '  <graph id="sources" edgedefault="directed">',
             '    <data key="name">morvane sources</data>']

    def write_files(names, indent):
        for f in names:
            area = f.split("/")[0]
            lines.append('%s<node id=%s>' % (indent, quoteattr(f)))
            lines.append('%s  <data key="area">%s</data>' % (indent, escape(area)))
            lines.append('%s  <data key="folder">%s</data>' % (indent, escape(os.path.dirname(f))))
            lines.append('%s  <data key="kind">%s</data>' % (indent, EXTENSIONS[os.path.splitext(f)[1]]))
            lines.append('%s  <data key="lines">%d</data>' % (indent, max(1, texts[f].count("\n"))))
            lines.append('%s  <data key="viewLabel">%s</data>' % (indent, escape(os.path.basename(f))))
            lines.append('%s  <data key="viewColor">(%d,%d,%d,%d)</data>' % ((indent,) + COLORS[area]))
            lines.append('%s</node>' % indent)

    # Folders become nested graphs; a folder's own files sit in a graph of
    # their own beside its subfolders, so every file is in an innermost graph.
    # The nodes that hold them are marked as subgraph containers, so that the
    # importer makes them subgraphs and not nodes of their own.
    stack = [(tree, "    ", "", iter(sorted(k for k in tree if k)))]
    while stack:
        node, indent, path, children = stack[-1]
        child = next(children, None)
        if child is None:
            stack.pop()
            if stack:
                lines.append('%s  </graph>' % indent[:-4])
                lines.append('%s</node>' % indent[:-4])
            continue
        sub = node[child]
        subpath = path + "/" + child if path else child
        inner = indent + "    "
        lines.append('%s<node id=%s morvane.subgraph="true">' % (indent, quoteattr("folder:" + subpath)))
        lines.append('%s  <graph id=%s edgedefault="directed">' % (indent, quoteattr(subpath)))
        lines.append('%s    <data key="name">%s</data>' % (indent, escape(subpath)))
        folders = sorted(k for k in sub if k)
        if sub.get("") and folders:
            lines.append('%s<node id=%s morvane.subgraph="true">' % (inner, quoteattr("files:" + subpath)))
            lines.append('%s  <graph id=%s edgedefault="directed">' % (inner, quoteattr(subpath + " files")))
            lines.append('%s    <data key="name">%s</data>' % (inner, escape(subpath + " (files)")))
            write_files(sub[""], inner + "    ")
            lines.append('%s  </graph>' % inner)
            lines.append('%s</node>' % inner)
        elif sub.get(""):
            write_files(sub[""], inner)
        stack.append((sub, inner, subpath, iter(folders)))

    for i, (s, t) in enumerate(edges):
        lines.append('    <edge id="e%d" source=%s target=%s/>' % (i, quoteattr(s), quoteattr(t)))
    lines.append('  </graph>')
    lines.append('</graphml>')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, out)
    print("%s: %d files, %d includes" % (os.path.relpath(out, ROOT), len(files), len(edges)))


if __name__ == "__main__":
    main()
