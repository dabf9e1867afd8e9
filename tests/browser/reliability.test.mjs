// Long runs: a storm of clicks and keys during changes, and hundreds of
// autoplay changes, must leave one slide on show, the lock free, and the page
// no bigger than it was.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  fixturePage,
  instrument,
  liveListeners,
  openLoaded,
  sharedBrowserAndSite,
  slidesOf,
  state
} from './harness.mjs';

const LAYOUTS = ['layout1', 'layout2', 'layout3', 'layout4', 'layout5', 'layout6', 'layout7', 'layout0'];

const shared = sharedBrowserAndSite();

// A fixed sequence of "random" numbers in [0, 1), so a failure repeats.
function seeded(seed) {
  let value = seed;
  return () => {
    value = (value * 1103515245 + 12345) % 2147483648;
    return value / 2147483648;
  };
}

async function settledState(page, id, settle) {
  await page.clock.runFor(settle);
  return {
    ...(await state(page, id)),
    running: await page.evaluate(() => window.anime.list.length),
    nodes: await page.evaluate(() => document.getElementsByTagName('*').length),
    listeners: await liveListeners(page)
  };
}

test('300 clicks and keys during changes leave one slide current and the lock free', async (t) => {
  const html = fixturePage([{ id: 'storm', slides: slidesOf(LAYOUTS, 6) }]);
  const page = await openLoaded(shared.browser, shared.site.url(shared.site.addPage('storm.html', html)), { initScript: instrument });
  t.after(() => page.context().close());

  const centre = async (selector) => {
    const box = await page.locator(selector).boundingBox();
    return [box.x + box.width / 2, box.y + box.height / 2];
  };
  const [nextX, nextY] = await centre('#storm .controls .next');
  const [prevX, prevY] = await centre('#storm .controls .prev');
  const actions = [
    () => page.mouse.click(nextX, nextY),
    () => page.mouse.click(prevX, prevY),
    () => page.press('#storm .slide .button', 'ArrowRight'),
    () => page.press('#storm .slide .button', 'ArrowLeft')
  ];

  const random = seeded(4);
  const seen = new Set();
  for (let i = 0; i < 300; i++) {
    await actions[Math.floor(random() * actions.length)]();
    // Mostly within a change, now and then long enough to finish one.
    await page.clock.runFor(random() < 0.1 ? 1500 + Math.floor(random() * 1000) : Math.floor(random() * 200));
    seen.add((await state(page, 'storm')).current);
  }
  assert.ok(seen.size > 3, `the storm reached only slides ${[...seen]}`);

  const settled = await settledState(page, 'storm', 5000);
  assert.equal(settled.isAnimating, false);
  assert.deepEqual(settled.currentSlides, [settled.current]);
  assert.equal(settled.running, 0);
  assert.deepEqual(page.errors, []);
});

test('200 autoplay changes add no nodes or listeners and log no error', async (t) => {
  const layouts = LAYOUTS.slice(0, 7);
  const html = fixturePage([{ id: 'auto', slides: slidesOf(layouts, 6), interval: 2 }]);
  const page = await openLoaded(shared.browser, shared.site.url(shared.site.addPage('auto.html', html)), { initScript: instrument });
  t.after(() => page.context().close());

  // The timer started 1 ms ago; its 200th tick comes after 400 s. Time moves
  // on in steps, then a little under one interval so that change finishes.
  const before = await settledState(page, 'auto', 0);
  for (let i = 0; i < 100; i++) {
    await page.clock.runFor(4000);
  }
  const settled = await settledState(page, 'auto', 1900);

  assert.equal(settled.current, 200 % layouts.length);
  assert.equal(settled.isAnimating, false);
  assert.deepEqual(settled.currentSlides, [settled.current]);
  assert.equal(settled.running, 0);
  assert.equal(settled.nodes, before.nodes);
  assert.deepEqual(settled.listeners, before.listeners);
  assert.deepEqual(page.errors, []);
});
