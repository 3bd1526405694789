// The site's pages in headless Chromium, one browser for all of them:
// axe-core's WCAG 2.0, 2.1 and 2.2 A and AA rules at a desktop's and a
// phone's width, in the light and the dark colour scheme; no page scrolling
// sideways at 360 px; a wide table's row headers and caption still in view
// once its box has scrolled to its far end; and the search box, opened from
// disk as a user opens a site, and timed over a large index.
//
//   node browser_checks.js NODE_MODULES CHROMIUM FOLDER SEARCH PAGE...
//
// The pages (paths under FOLDER) are served over HTTP on the loopback
// address, as a web server would serve them, so that a missing file such as
// a favicon shows as a failed request, and axe can read the style sheets.
// Prints one JSON object: {"pages": [{page, width, scheme, violations:
// [{id, impact, targets}]}...], "scroll": [{page, scrollWidth, innerWidth}],
// "sticky": [{page, table, ...}], "phone": [{page, tables, ...}], "search":
// [...], "timing": {...}}, where scroll's boxes names the tables that scroll
// within their boxes at 360 px.
// SEARCH is a JSON file: {"queries": [{url, type, keys}], "axe": [PAGE...],
// "timing": {url, words}}: each query is typed into the box of the page at
// url (a file: URL), then each of keys pressed (or "click:SELECTOR"
// clicked), and what the box then shows is reported; each axe page
// is judged again with the box showing what "a" finds; the timing page's
// box is given each word a letter at a time, and the time from each
// letter's input event to its matches laid out is reported. The caller
// judges it all.
"use strict";

const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const [modules, chromium, folder, searchPlan, ...pages] = process.argv.slice(2);
const search = JSON.parse(fs.readFileSync(searchPlan, "utf8"));
const puppeteer = require(path.join(modules, "puppeteer-core"));
const axeSource = fs.readFileSync(path.join(modules, "axe-core", "axe.min.js"), "utf8");
const TAGS = ["wcag2a", "wcag2aa", "wcag21aa", "wcag22aa"];
// A browser that reaches for nothing outside this machine and keeps nothing.
const FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"];

const TYPES = { ".html": "text/html; charset=utf-8", ".css": "text/css", ".js": "text/javascript",
                ".json": "application/json", ".csv": "text/csv; charset=utf-8",
                ".svg": "image/svg+xml", ".ico": "image/x-icon", ".png": "image/png" };

// Files under `folder` and nothing else; anything missing is a 404.
function serve() {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.resolve(root, "." + name);
    fs.readFile(file, (error, bytes) => {
      if (error || !file.startsWith(root + path.sep)) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" });
      response.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let base = "";
async function open(page, file, width, scheme) {
  await page.setViewport({ width, height: 800 });
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
  await page.goto(base + file.split("/").map(encodeURIComponent).join("/"), { waitUntil: "load" });
}

// In the dark scheme only the colours differ: the rules that judge them.
const COLOUR_RULES = ["color-contrast", "link-in-text-block"];

async function axe(page, scheme) {
  if (!(await page.evaluate(() => typeof window.axe !== "undefined")))
    await page.addScriptTag({ content: axeSource });
  const only = scheme === "dark" ? { type: "rule", values: COLOUR_RULES }
                                 : { type: "tag", values: TAGS };
  const result = await page.evaluate((o) => window.axe.run(document, { runOnly: o }), only);
  return result.violations.map((v) => ({
    id: v.id, impact: v.impact, count: v.nodes.length,
    targets: v.nodes.slice(0, 3).map((n) => n.target.join(" ")),
  }));
}

// Every wide table's box scrolled to its far end: is its first body row's
// header cell, and its caption, still what a person sees at that place?
async function sticky(page) {
  return page.evaluate(() => {
    const found = [];
    for (const box of document.querySelectorAll(".scroll")) {
      if (box.scrollWidth <= box.clientWidth + 1) continue;
      const table = box.querySelector("table");
      const header = table.tBodies[0].rows[0].querySelector("th");
      const caption = table.caption;
      // The box's top near the top of the window, then its far end in view.
      window.scrollBy(0, box.getBoundingClientRect().top - 40);
      box.scrollLeft = box.scrollWidth;
      const b = box.getBoundingClientRect();
      const seen = (element) => {
        const r = element.getBoundingClientRect();
        const top = document.elementFromPoint(r.left + 4, r.top + r.height / 2);
        return r.left >= b.left - 1 && r.left < b.right - 8 && top !== null &&
            (top === element || element.contains(top));
      };
      const row = seen(header);
      const cap = caption ? seen(caption) : false;
      found.push({ table: table.id, scrolled: box.scrollLeft, header: row, caption: cap });
      box.scrollLeft = 0;
    }
    return found;
  });
}

// A page as a phone of 390 px shows it before any scrolling sideways: for
// each table, the headings of the columns wholly in view, or for a table of
// cards whether every cell is; where the first table's top is, against the
// window's height, and where the section after the tables that says who
// qualifies begins, if the page has one.
async function phone(page) {
  return page.evaluate(() => {
    const width = window.innerWidth;
    const tables = Array.prototype.map.call(document.querySelectorAll("main table"), (table) => {
      const box = table.closest(".scroll") || table;
      const b = box.getBoundingClientRect();
      const right = Math.min(b.right, width);
      const whole = (e) => { const r = e.getBoundingClientRect(); return r.left >= b.left - 1 && r.right <= right + 1; };
      const cards = getComputedStyle(table).display !== "table";
      return {
        id: table.id, cards,
        inView: Array.prototype.filter.call(table.tHead.rows[0].cells, (th) => !cards && whole(th))
            .map((th) => th.textContent.trim()),
        cardsFit: cards && box.scrollWidth <= box.clientWidth + 1 &&
            Array.prototype.every.call(table.querySelectorAll("tbody th, tbody td"), whole),
      };
    });
    const first = document.querySelector("main table");
    const rules = document.getElementById("qualifying");
    const top = (e) => e ? e.getBoundingClientRect().top + window.scrollY : null;
    const last = document.querySelectorAll("main table");
    return { tables, firstTable: top(first), lastTable: last.length ? top(last[last.length - 1]) : null,
             rules: top(rules), height: window.innerHeight };
  });
}

// Types into the search box of an open page and waits for its answer:
// what the status line says, and each match's name, what it belongs to and
// the page it links to. `keys` are keys pressed after the text.
async function ask(page, text, keys = []) {
  await page.waitForSelector("#search-box");
  await page.focus("#search-box");
  await page.keyboard.type(text);
  await page.waitForFunction(() => {
    const status = document.getElementById("search-status").textContent;
    return status !== "" && status !== "Searching\u2026";
  }, { timeout: 10000 });
  // A key's name, or "click:SELECTOR" for a click on an element.
  for (const key of keys) {
    if (key.startsWith("click:")) await page.click(key.slice(6));
    else await page.keyboard.press(key);
  }
  return page.evaluate(() => {
    const results = document.getElementById("search-results");
    return {
      status: document.getElementById("search-status").textContent,
      hidden: results.hidden,
      markup: results.querySelectorAll("*:not(li):not(a):not(span)").length,
      focused: document.activeElement === results.querySelector("a") ? "first match"
          : document.activeElement && document.activeElement.id === "search-box" ? "box" : "other",
      value: document.getElementById("search-box").value,
      results: Array.prototype.map.call(results.querySelectorAll("li > a"), (a) => [
        a.querySelector(".name").textContent, a.querySelector(".about").textContent, a.href]),
    };
  });
}

// Every letter of every word typed into the box, each timed from its input
// event to its matches laid out; the index loaded first and not timed.
async function timing(page, plan) {
  await page.goto(plan.url, { waitUntil: "load" });
  const loadStart = Date.now();
  await ask(page, "a");
  const loaded = Date.now() - loadStart;
  await page.evaluate(() => {
    window.timed = [];
    window.addEventListener("input", () => { window.started = performance.now(); }, true);
    window.addEventListener("input", () => {
      void document.getElementById("search-results").offsetHeight;
      window.timed.push(performance.now() - window.started);
    });
  });
  let matches = 0;
  for (const word of plan.words) {
    await page.evaluate(() => {
      const box = document.getElementById("search-box");
      box.value = "";
      box.dispatchEvent(new Event("input", { bubbles: true }));
      window.timed.pop();
    });
    for (const letter of word) await page.keyboard.type(letter);
    matches += await page.evaluate(() => document.querySelectorAll("#search-results li").length);
  }
  return { loaded, matches, times: await page.evaluate(() => window.timed) };
}

(async () => {
  const server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dw-chromium-"));
  const args = FLAGS.concat(["--user-data-dir=" + profile]);
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, args, headless: true,
                                           userDataDir: profile });
  const out = { pages: [], scroll: [], sticky: [], phone: [], failed: [], search: [], timing: null };
  // A few tabs at once, each taking the next page left.
  const queue = pages.slice();
  const tab = async () => {
    const page = await browser.newPage();
    let at = "";
    // A request that leaves the site, or finds nothing, is a fault of its own.
    page.on("requestfailed", (r) => out.failed.push(at + ": " + r.url() + ": " + r.failure()?.errorText));
    page.on("response", (r) => {
      if (r.status() >= 400) out.failed.push(at + ": " + r.url() + ": " + r.status());
    });
    page.on("pageerror", (e) => out.failed.push(at + ": script error: " + e.message));
    for (let file; (file = queue.shift()) !== undefined;) {
      for (const [width, scheme] of [[1280, "light"], [390, "light"], [390, "dark"]]) {
        at = `${file} at ${width} px, ${scheme}`;
        await open(page, file, width, scheme);
        out.pages.push({ page: file, width, scheme, violations: await axe(page, scheme) });
      }
      at = `${file} at 360 px`;
      await open(page, file, 360, "light");
      out.scroll.push(await page.evaluate(() => ({
        scrollWidth: document.scrollingElement.scrollWidth, innerWidth: window.innerWidth,
        boxes: Array.prototype.filter.call(document.querySelectorAll(".scroll"),
                                           (b) => b.scrollWidth > b.clientWidth + 1)
            .map((b) => b.querySelector("table").id),
      })).then((s) => Object.assign({ page: file }, s)));
      at = `${file} at 390 px`;
      await open(page, file, 390, "light");
      out.phone.push(Object.assign({ page: file }, await phone(page)));
      for (const s of await sticky(page)) out.sticky.push(Object.assign({ page: file }, s));
    }
  };
  // The search box, from disk, then its views under axe, then its timing.
  const searching = async () => {
    const page = await browser.newPage();
    let at = "";
    page.on("pageerror", (e) => out.failed.push(at + ": script error: " + e.message));
    page.on("requestfailed", (r) => out.failed.push(at + ": " + r.url() + ": " + r.failure()?.errorText));
    for (const query of search.queries) {
      at = `${query.url}, typing ${JSON.stringify(query.type)}`;
      await page.goto(query.url, { waitUntil: "load" });
      out.search.push(Object.assign({ url: query.url, type: query.type, keys: query.keys || [] },
                                    await ask(page, query.type, query.keys || [])));
    }
    for (const file of search.axe) {
      for (const [width, scheme] of [[1280, "light"], [390, "light"], [390, "dark"]]) {
        at = `${file} at ${width} px, ${scheme}, searching`;
        await open(page, file, width, scheme);
        await ask(page, "a");
        out.pages.push({ page: file + " (searching)", width, scheme, violations: await axe(page, scheme) });
      }
    }
  };
  try {
    await Promise.all([tab(), tab(), tab(), searching()]);
    // Timed alone, with nothing else for the browser to do.
    const page = await browser.newPage();
    page.on("pageerror", (e) => out.failed.push("timing: script error: " + e.message));
    out.timing = await timing(page, search.timing);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.stdout.write(JSON.stringify(out) + "\n");
})().catch((error) => {
  process.stderr.write(String(error && error.stack || error) + "\n");
  process.exit(1);
});
