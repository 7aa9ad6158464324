// The web build as a player meets it, in headless Chromium (the system's, driven by
// puppeteer-core): the page opens and draws, a tap on Play starts level 1, swaps are played
// by looking at the board's pixels, and after the level is won a reload finds the progress
// kept: the profile in the browser says level 2 and Play now leads to the map. Every
// screenshot is checked not blank and kept for a person to look at.
//   NODE_PATH=<node_modules with puppeteer-core> node tests/web/browser_test.js SITE_DIR SHOTS_DIR
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node browser_test.js SITE_DIR SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shots, {recursive: true});

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.wav': 'audio/wav'};

// The folder as a static web server would host it, on a free port of this machine.
function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(dir, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(path.resolve(dir)) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('no chromium on PATH (scripts/setup --web installs it)');
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// In the page: the canvas's pixels read as a player would. Saturated blobs of one hue are
// pieces; the biggest set of blobs lying one step apart on a square lattice is the board.
// Returns the board (columns left to right, rows top to bottom, a hue class or -1 per
// cell, centres in CSS pixels), the green blobs (buttons) and whether the picture is blank.
function look() {
  const canvas = document.getElementById('game');
  const ratio = canvas.width / canvas.clientWidth;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const step = 2;
  const w = Math.floor(canvas.width / step), h = Math.floor(canvas.height / step);
  const hue = new Int8Array(w * h).fill(-1);
  const colours = new Set();
  for (let y = 0; y < h; ++y) {
    for (let x = 0; x < w; ++x) {
      const i = 4 * (y * step * canvas.width + x * step);
      const r = data[i], g = data[i + 1], b = data[i + 2];
      if ((x % 16 === 0) && (y % 16 === 0)) colours.add((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
      const max = Math.max(r, g, b), min = Math.min(r, g, b);
      if (max < 115 || (max - min) / max < 0.5) continue;
      let hDeg;
      if (max === r) hDeg = (60 * (g - b) / (max - min) + 360) % 360;
      else if (max === g) hDeg = 60 * (b - r) / (max - min) + 120;
      else hDeg = 60 * (r - g) / (max - min) + 240;
      // red, orange, yellow, green, blue, purple
      const bands = [[15, 0], [40, 1], [72, 2], [165, 3], [255, 4], [330, 5], [360, 0]];
      hue[y * w + x] = bands.find(([top]) => hDeg < top)[1];
    }
  }
  const blobs = [], all = [];
  const seen = new Uint8Array(w * h);
  for (let start = 0; start < w * h; ++start) {
    if (hue[start] < 0 || seen[start]) continue;
    const k = hue[start];
    let area = 0, sx = 0, sy = 0, x0 = w, x1 = 0, y0 = h, y1 = 0;
    const stack = [start];
    seen[start] = 1;
    while (stack.length) {
      const at = stack.pop();
      const x = at % w, y = (at - x) / w;
      ++area, sx += x, sy += y;
      x0 = Math.min(x0, x), x1 = Math.max(x1, x), y0 = Math.min(y0, y), y1 = Math.max(y1, y);
      for (const next of [x > 0 ? at - 1 : -1, x < w - 1 ? at + 1 : -1, y > 0 ? at - w : -1, y < h - 1 ? at + w : -1]) {
        if (next >= 0 && !seen[next] && hue[next] === k) {
          seen[next] = 1;
          stack.push(next);
        }
      }
    }
    const bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    if (area < 80) continue;
    const blob = {k, area, x: (sx / area) * step / ratio, y: (sy / area) * step / ratio};
    all.push(blob);
    // A piece is about as wide as high and fills much of its box.
    if (bw / bh < 1.7 && bh / bw < 1.7 && area > 0.3 * bw * bh) blobs.push(blob);
  }
  // The lattice's step: the commonest distance to the nearest blob beside one.
  const gaps = [];
  for (const a of blobs) {
    let best = Infinity;
    for (const b of blobs) {
      const dx = Math.abs(b.x - a.x), dy = Math.abs(b.y - a.y);
      if (b !== a && dy < 0.2 * dx) best = Math.min(best, dx);
    }
    if (best < Infinity) gaps.push(best);
  }
  gaps.sort((p, q) => p - q);
  const pitch = gaps.length ? gaps[Math.floor(gaps.length / 2)] : 0;
  const near = (a, b) => {
    const dx = Math.abs(b.x - a.x), dy = Math.abs(b.y - a.y);
    return (Math.abs(dx - pitch) < 0.2 * pitch && dy < 0.2 * pitch) || (Math.abs(dy - pitch) < 0.2 * pitch && dx < 0.2 * pitch);
  };
  let board = [];
  const grouped = new Set();
  for (const first of blobs) {
    if (grouped.has(first)) continue;
    const group = [first];
    grouped.add(first);
    for (let i = 0; i < group.length; ++i) {
      for (const b of blobs) {
        if (!grouped.has(b) && near(group[i], b)) {
          grouped.add(b);
          group.push(b);
        }
      }
    }
    if (group.length > board.length) board = group;
  }
  const result = {blank: colours.size < 12, colours: colours.size, green: all.filter((b) => b.k === 3), board: null};
  if (board.length < 9) return result;
  const left = Math.min(...board.map((b) => b.x)), top = Math.min(...board.map((b) => b.y));
  const cols = 1 + Math.max(...board.map((b) => Math.round((b.x - left) / pitch)));
  const rows = 1 + Math.max(...board.map((b) => Math.round((b.y - top) / pitch)));
  const cells = Array.from({length: cols}, () => new Array(rows).fill(-1));
  for (const b of board) cells[Math.round((b.x - left) / pitch)][Math.round((b.y - top) / pitch)] = b.k;
  // A board is a nearly full rectangle of pieces; round things that happen to line up on the
  // map (flowers, the sound switches, level buttons) leave most of their rectangle empty.
  const filled = cells.flat().filter((k) => k >= 0).length;
  if (cols < 3 || rows < 3 || filled < 0.7 * cols * rows) return result;
  result.board = {cols, rows, cells, left, top, pitch};
  return result;
}

// The swap that lines up the most pieces of one hue, or null.
function chooseSwap(board) {
  const {cols, rows, cells} = board;
  const at = (g, c, r) => (c >= 0 && c < cols && r >= 0 && r < rows ? g[c][r] : -1);
  const run = (g, c, r) => {
    const k = g[c][r];
    if (k < 0) return 0;
    let total = 0;
    for (const [dc, dr] of [[1, 0], [0, 1]]) {
      let n = 1;
      for (let i = 1; at(g, c + i * dc, r + i * dr) === k; ++i) ++n;
      for (let i = 1; at(g, c - i * dc, r - i * dr) === k; ++i) ++n;
      if (n >= 3) total += n;
    }
    return total;
  };
  let best = null;
  for (let c = 0; c < cols; ++c) {
    for (let r = 0; r < rows; ++r) {
      for (const [dc, dr] of [[1, 0], [0, 1]]) {
        const c2 = c + dc, r2 = r + dr;
        if (at(cells, c, r) < 0 || at(cells, c2, r2) < 0 || cells[c][r] === cells[c2][r2]) continue;
        const g = cells.map((col) => col.slice());
        [g[c][r], g[c2][r2]] = [g[c2][r2], g[c][r]];
        const score = run(g, c, r) + run(g, c2, r2);
        if (score > 0 && (!best || score > best.score)) best = {score, from: [c, r], to: [c2, r2]};
      }
    }
  }
  return best;
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

async function main() {
  const server = await serve(path.resolve(site));
  const url = `http://127.0.0.1:${server.address().port}/`;
  // The browser's sandbox refuses to start as root; elsewhere it stays on.
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args});
  const failures = [];
  const check = (ok, what) => {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
    return ok;
  };
  try {
    const page = await browser.newPage();
    // A phone held upright, at twice the density of CSS pixels.
    await page.setViewport({width: 405, height: 720, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

    const shot = async (name) => {
      const seen = await page.evaluate(look);
      await page.screenshot({path: path.join(shots, name + '.png')});
      check(!seen.blank, `${name}.png is not blank (${seen.colours} colours)`);
      return seen;
    };
    const open = async () => {
      await page.waitForFunction(() => window.chipfallFirstPicture, {timeout: 30000});
      return page.evaluate(() => window.chipfallFirstPicture);
    };
    const profile = () => page.evaluate(() => JSON.parse(localStorage.getItem('chipfall.profile') || 'null'));
    const tapPlay = async (seen) => {
      const button = seen.green.sort((a, b) => b.area - a.area)[0];
      if (!check(!!button, 'the start screen shows the Play button')) return false;
      await page.touchscreen.tap(button.x, button.y);
      return true;
    };
    // Waits until the board has looked the same for half a second.
    const stillBoard = async (seconds) => {
      let last = null;
      for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(250)) {
        const seen = await page.evaluate(look);
        if (seen.board && last && same(seen.board, last.board)) return seen.board;
        last = seen;
      }
      return null;
    };

    await page.goto(url);
    const firstPicture = await open();
    console.log(`first picture: ${Math.round(firstPicture)} ms after the page started`);
    await sleep(1500);  // the start screen fades in
    let seen = await shot('1-start');
    if (!(await tapPlay(seen))) throw new Error('no Play button');

    // Level 1: swaps until it is won; a lost try starts the page again (at most four tries).
    let won = false, swaps = 0, timing = null;
    for (let attempt = 1; attempt <= 4 && !won; ++attempt) {
      if (attempt > 1) {
        await page.reload();
        await open();
        await sleep(1500);
        if (!(await tapPlay(await page.evaluate(look)))) break;
      }
      for (let move = 0; move < 20 && !won; ++move) {
        const board = await stillBoard(15);
        const p = await profile();
        if (p && p.keys.Profile_current_level >= 2) {
          won = true;
          break;
        }
        if (!board) break;  // no board: the level's end pages
        if (swaps === 0) {
          check(board.cols === 6 && board.rows === 6, `level 1's board is read from the screen (${board.cols} x ${board.rows})`);
          await shot('2-level-1');
          // The tap on Play let the page make sound: the board's music loops, its clips decoded.
          const sound = await page.evaluate(() => {
            const audio = Module.chipfallAudio;
            const looping = [...audio.voices.values()].filter((v) => v.loop && v.node);
            return {state: audio.context && audio.context.state, decoded: audio.decoded.size,
                    music: looping.map((v) => v.path.replace(/.*\//, ''))};
          });
          check(sound.state === 'running' && sound.decoded > 0 && sound.music.length === 1,
                `the first tap started the sound (${sound.state}, ${sound.decoded} clips decoded, playing ${sound.music})`);
        }
        const swap = chooseSwap(board);
        if (!swap) break;
        const centre = ([c, r]) => [board.left + c * board.pitch, board.top + r * board.pitch];
        const [x1, y1] = centre(swap.from), [x2, y2] = centre(swap.to);
        // A finger's drag takes a few frames; events all in one frame would be a touch and a
        // lift in one place. (The board reads the device that started the level: Play was
        // tapped.)
        await page.touchscreen.touchStart(x1, y1);
        for (let i = 1; i <= 6; ++i) {
          await sleep(20);
          await page.touchscreen.touchMove(x1 + (x2 - x1) * i / 6, y1 + (y2 - y1) * i / 6);
        }
        await sleep(50);
        await page.touchscreen.touchEnd();
        if (++swaps === 1) {
          // How long the game's frames take while the swap and its cascade play.
          timing = await page.evaluate(() => new Promise((resolve) => {
            const frame = Module._chipfall_frame;
            const costs = [];
            Module._chipfall_frame = (s) => {
              const t = performance.now();
              frame(s);
              costs.push(performance.now() - t);
            };
            const begin = performance.now();
            setTimeout(() => {
              Module._chipfall_frame = frame;
              costs.sort((a, b) => a - b);
              resolve({fps: costs.length / ((performance.now() - begin) / 1000), mean: costs.reduce((a, b) => a + b, 0) / costs.length,
                       p95: costs[Math.floor(costs.length * 0.95)], worst: costs[costs.length - 1]});
            }, 2000);
          }));
          const after = await stillBoard(15);
          check(after && !same(after.cells, board.cells), 'a swap on level 1 changes the board');
          await shot('3-after-swap');
        }
      }
      const p = await profile();
      won = won || !!(p && p.keys.Profile_current_level >= 2);
      console.log(`try ${attempt}: ${won ? 'won' : 'not won'} after ${swaps} swaps in all`);
    }
    if (timing) {
      console.log(`frames while the board moves: ${timing.fps.toFixed(1)} per second; a frame takes ` +
                  `${timing.mean.toFixed(2)} ms on average, ${timing.p95.toFixed(2)} ms at the 95th percentile, ` +
                  `${timing.worst.toFixed(2)} ms at worst`);
    }
    check(won, 'level 1 is won and the profile in the browser says level 2');
    await sleep(1500);
    await shot('4-won');

    // The reload: the profile comes back from the browser, and Play leads to the map.
    await page.reload();
    await open();
    check((await profile())?.keys?.Profile_current_level >= 2, 'after a reload the stored profile still says level 2');
    await sleep(1500);
    const play = (await page.evaluate(look)).green.sort((a, b) => b.area - a.area)[0];
    if (check(!!play, 'the start screen shows the Play button again')) {
      await page.mouse.click(play.x, play.y);  // a mouse this time
      await sleep(4000);
      seen = await shot('5-map-after-reload');
      check(!seen.board, 'Play now leads to the map, not into level 1 again');
    }
    check(errors.length === 0, `no errors in the page${errors.length ? ': ' + errors.join('; ') : ''}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`browser: ${failures.length ? 0 : 1} passed, ${failures.length ? 1 : 0} failed (screenshots in ${shots})`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(`browser: ${e.stack || e}`);
  console.log('browser: 0 passed, 1 failed');
  process.exit(1);
});
