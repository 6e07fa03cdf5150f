// The web build's figures in headless Chromium as a phone (landscape Pixel 7):
//   node web/bench.mjs [seconds of 1-1, default 120]
// - transfer: bytes over the wire on a first visit (as served: compressed);
// - first frame: milliseconds from navigation to the first frame on the canvas;
// - 1-1: the mean and longest work of a frame (events, game, drawing) while the
//   autopilot plays, and the WebAssembly memory at its peak over the run.
import { chromium, devices } from 'playwright-core';
import { startServer } from './serve.mjs';

const seconds = Number(process.argv[2] ?? 120);
const server = await startServer({ port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: process.env.FISH_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const context = await browser.newContext({ ...devices['Pixel 7 landscape'] });
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Network.enable');
await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
let transfer = 0;
cdp.on('Network.loadingFinished', (e) => { transfer += e.encodedDataLength; });
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });

await page.goto(url);
await page.waitForFunction(() => window.fishFirstFrameAt !== undefined, null, { timeout: 60000 });
const firstFrame = await page.evaluate(() => window.fishFirstFrameAt);
await page.waitForTimeout(3000); // the service worker's own fetches are not the page's
const firstVisit = transfer;

// 1-1 played by the autopilot for the given time; the figures of its frames.
await page.goto(`${url}?scene=1-1&autopilot&seconds=${seconds + 30}`);
await page.waitForFunction(() => window.fishFirstFrameAt !== undefined, null, { timeout: 60000 });
const memory = () => page.evaluate(() => wasmMemory.buffer.byteLength);
const stats = () => page.evaluate(() => JSON.parse(Module.ccall('fish_web_frame_stats', 'string', [], [])));
await page.waitForTimeout(5000);
await stats();
let peak = await memory();
let frames = 0, total = 0, longest = 0;
for (let t = 0; t < seconds; t += 5) {
  await page.waitForTimeout(5000);
  const s = await stats();
  frames += s.frames;
  total += s.meanMs * s.frames;
  longest = Math.max(longest, s.maxMs);
  peak = Math.max(peak, await memory());
}
await page.screenshot({ path: new URL('../build/web-test/bench-1-1.png', import.meta.url).pathname });
const mb = (b) => (b / 1048576).toFixed(2);
console.log(`first visit transfer: ${mb(firstVisit)} MB`);
console.log(`navigation to first frame: ${firstFrame.toFixed(0)} ms`);
console.log(`1-1 for ${seconds} s: ${frames} frames, mean work ${(total / Math.max(frames, 1)).toFixed(2)} ms, ` +
  `longest ${longest.toFixed(1)} ms`);
console.log(`peak WebAssembly memory: ${mb(peak)} MB`);
if (errors.length) console.log(`console errors: ${errors.join(' | ')}`);
await browser.close();
server.close();
