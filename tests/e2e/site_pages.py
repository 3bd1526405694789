"""Reading the site's pages as a browser parses them: every page through an
HTML5 parser that wants no error, its tables as the cells' texts, a site's
files with their bytes, and its search index as a JavaScript engine reads
it."""

import json
import os
import re
import subprocess

import html5lib


def snapshot(folder):
    """Every file under `folder` with its bytes."""
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def parse_strict(path, checks):
    """The page's document; a parse error is a failed check, and the page
    is then parsed leniently."""
    parser = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False)
    with open(path, "rb") as f:
        data = f.read()
    try:
        return parser.parse(data)
    except html5lib.html5parser.ParseError as error:
        checks.check(False, "%s: HTML5 parse error %s %r" % (path, error, parser.errors[:3]))
        return html5lib.parse(data, namespaceHTMLElements=False)


def text_of(element):
    return "".join(element.itertext()).strip()


def tables(doc):
    """id -> (headers, rows, totals), each row the cells' texts."""
    found = {}
    for table in doc.iter("table"):
        headers = [text_of(th) for th in table.find("thead").iter("th")]
        body = [[text_of(c) for c in tr if c.tag in ("th", "td")] for tr in table.find("tbody")]
        foot = table.find("tfoot")
        totals = [] if foot is None else [[text_of(c) for c in tr] for tr in foot]
        found[table.get("id")] = (headers, body, totals)
    return found


def cell_links(doc, table_id):
    """The rows of a table as the href of each cell's link, or None."""
    for table in doc.iter("table"):
        if table.get("id") == table_id:
            return [[(c.find("a").get("href") if c.find("a") is not None else None)
                     for c in tr if c.tag in ("th", "td")] for tr in table.find("tbody")]
    return []


def check_links(checks, doc, page, files):
    """Every link and source of the page at the site path `page` leads to a
    file of the site (`files`, site paths), and an anchor to an id there:
    nothing is fetched from elsewhere. Returns the site paths linked."""
    linked = set()
    for element in doc.iter():
        for attribute in ("href", "src"):
            target = element.get(attribute)
            if target is None:
                continue
            checks.check(not re.match(r"[a-z]+:|//", target), "%s: external %s" % (page, target))
            path, _, fragment = target.partition("#")
            resolved = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            linked.add(resolved)
            checks.check(resolved in files, "%s links %s, which is missing" % (page, target))
            if fragment and resolved.endswith(".html") and resolved in files:
                checks.check(('id="%s"' % fragment).encode() in files[resolved],
                             "%s links %s: no such anchor" % (page, target))
    return linked


def search_index(checks, site_files):
    """The search index as a JavaScript engine reads it: node runs the file
    and gives back what it set."""
    done = subprocess.run(["node", "-e", "const vm = require('vm'); const window = {};"
                           "vm.runInNewContext(require('fs').readFileSync(0, 'utf8'), {window});"
                           "process.stdout.write(JSON.stringify(window.dugoutwiseSearchIndex));"],
                          input=site_files["search-index.js"], capture_output=True, timeout=60)
    checks.check(done.returncode == 0, "node cannot read search-index.js: %r" % done.stderr[-500:])
    return json.loads(done.stdout or b"{}")


def search_entries(checks, site_files):
    """Each entry of the index: (kind, name, label, detail, path)."""
    index = search_index(checks, site_files)
    return [(e[0], e[1], index["labels"][e[2]], e[3], index["folders"][e[4]] + e[5] + ".html")
            for e in index.get("entries", [])]


def check_data_package(checks, site_files, top=""):
    """The Data Package of the site whose top folder is `top` ("" or
    "seasons/1987/"): every CSV file of its own (not of a season folder
    below it) a tabular resource, once; each resource's Table Schema the
    file's header, field by field, every figure of a number field a number
    or a missing value. Returns how many resources it checked."""
    import csv
    import io
    import json
    package = json.loads(site_files[top + "datapackage.json"])
    checks.check(package.get("profile") == "tabular-data-package" and
                 re.fullmatch(r"[-a-z0-9._/]+", package.get("name", "")) and package.get("title"),
                 "%sdatapackage.json: %r" % (top, {k: v for k, v in package.items() if k != "resources"}))
    names, paths, schemas = set(), [], {}
    for resource in package.get("resources", []):
        path, name = resource.get("path", ""), resource.get("name", "")
        what = "%sdatapackage.json: %s" % (top, path)
        checks.check(re.fullmatch(r"[-a-z0-9._/]+", name) and name not in names and
                     resource.get("profile") == "tabular-data-resource" and resource.get("format") == "csv" and
                     resource.get("encoding") == "utf-8", "%s: %r" % (what, resource))
        names.add(name)
        paths.append(path)
        if top + path not in site_files or top + resource.get("schema", "") not in site_files:
            checks.check(False, "%s: the file or its schema %r is missing" % (what, resource.get("schema")))
            continue
        schema_path = resource["schema"]
        if schema_path not in schemas:
            schemas[schema_path] = json.loads(site_files[top + schema_path])
        schema = schemas[schema_path]
        fields = schema.get("fields", [])
        rows = list(csv.reader(io.StringIO(site_files[top + path].decode("utf-8"), newline="")))
        checks.check(rows and rows[0] == [f.get("name") for f in fields],
                     "%s: header %r, schema %r" % (what, rows[0] if rows else None, [f.get("name") for f in fields]))
        missing = set(schema.get("missingValues", [""]))
        for c, field in enumerate(fields):
            checks.check(field.get("type") in ("number", "string") and field.get("description"),
                         "%s: field %r" % (what, field))
            if field.get("type") != "number":
                continue
            for row in rows[1:]:
                value = row[c] if c < len(row) else ""
                if value in missing:
                    continue
                try:
                    float(value)
                except ValueError:
                    checks.check(False, "%s: %s %r is no number" % (what, field.get("name"), value))
    own = sorted(p[len(top):] for p in site_files if p.startswith(top) and p.endswith(".csv") and
                 not p[len(top):].startswith("seasons/"))
    checks.check(sorted(paths) == own, "%sdatapackage.json lists %d files of %d: %r" % (
        top, len(set(paths) & set(own)), len(own), sorted(set(paths) ^ set(own))[:5]))
    return len(paths)
