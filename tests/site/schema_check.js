// league.schema.json under Ajv's strict mode, which refuses a schema with
// a keyword it does not know, a keyword where its type cannot apply, or
// anything else a schema's author did not mean; then each league.json
// given, validated against it.
//
//   node schema_check.js NODE_MODULES SCHEMA [DATA...]
//
// Prints what is wrong, one line each, and ends with status 1 if anything
// is; else prints how many files it validated.
"use strict";

const fs = require("fs");
const path = require("path");

const [modules, schemaPath, ...data] = process.argv.slice(2);
const Ajv2020 = require(path.resolve(modules, "ajv", "dist", "2020")).default;
const ajv = new Ajv2020({ strict: true, allErrors: true });
let validate;
try {
  validate = ajv.compile(JSON.parse(fs.readFileSync(schemaPath, "utf8")));
} catch (error) {
  process.stdout.write(`${schemaPath}: does not compile under strict mode: ${error.message}\n`);
  process.exit(1);
}
let failed = false;
for (const file of data) {
  if (!validate(JSON.parse(fs.readFileSync(file, "utf8")))) {
    failed = true;
    for (const e of validate.errors.slice(0, 20))
      process.stdout.write(`${file}: ${e.instancePath || "/"} ${e.message} (${e.schemaPath})\n`);
  }
}
if (!failed) process.stdout.write(`${data.length} files valid\n`);
process.exit(failed ? 1 : 0);
