"""Reading the site's pages as a browser parses them: every page through an
HTML5 parser that wants no error, its tables as the cells' texts, and a
site's files with their bytes."""

import os
import re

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
