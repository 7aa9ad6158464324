// The web build's chipfall-sim under Node.js against the native one: each stored case
// (level, seed, script, extra arguments) must print the same JSON, byte for byte, and end
// with the same status.
//   node tests/web/determinism.js NATIVE_SIM WEB_SIM_JS [CASES_JSON]
'use strict';
const {execFile} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');
const [nativeSim, webSim, casesFile = path.join(__dirname, 'determinism', 'cases.json')] = process.argv.slice(2);
if (!nativeSim || !webSim) {
  console.error('usage: node determinism.js NATIVE_SIM WEB_SIM_JS [CASES_JSON]');
  process.exit(2);
}
const cases = JSON.parse(fs.readFileSync(casesFile, 'utf8')).cases;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'chipfall-determinism-'));

function run(file, args) {
  return new Promise((resolve) => {
    execFile(file, args, {maxBuffer: 64 << 20, encoding: 'buffer'}, (error, stdout, stderr) => {
      resolve({status: error ? (error.code ?? error.signal) : 0, stdout, stderr});
    });
  });
}

// Where the two outputs part, with a little of each around it.
function firstDifference(a, b) {
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) ++i;
  const around = (s) => JSON.stringify(s.subarray(Math.max(0, i - 40), i + 40).toString());
  return `byte ${i}: native ${around(a)}, web ${around(b)}`;
}

async function check(c, index) {
  const script = path.join(scratch, `script-${index}.json`);
  fs.writeFileSync(script, JSON.stringify(c.script));
  const args = ['--level', String(c.level), '--seed', String(c.seed), '--script', script, ...(c.args || [])];
  if (c.pack) args.push('--pack', path.join(root, c.pack));
  const [native, web] = await Promise.all([run(nativeSim, args), run(process.execPath, [webSim, ...args])]);
  if (native.status !== 0) return `native chipfall-sim failed (${native.status}): ${native.stderr.toString().trim()}`;
  if (web.status !== native.status) return `status ${web.status}, native 0: ${web.stderr.toString().trim()}`;
  if (!web.stdout.equals(native.stdout)) return firstDifference(native.stdout, web.stdout);
  return null;
}

(async () => {
  const workers = Math.max(1, Math.min(4, os.cpus().length));
  let next = 0, failed = 0;
  const results = new Array(cases.length);
  await Promise.all(Array.from({length: workers}, async () => {
    while (next < cases.length) {
      const i = next++;
      results[i] = await check(cases[i], i);
    }
  }));
  results.forEach((fault, i) => {
    if (fault) ++failed;
    console.log(`${fault ? 'FAIL' : 'ok  '} ${cases[i].name}${fault ? ': ' + fault : ''}`);
  });
  fs.rmSync(scratch, {recursive: true, force: true});
  console.log(`determinism: ${cases.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
