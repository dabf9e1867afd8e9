// End to end: the page that `quiltane demo` publishes, opened from disk.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
  holdIntervals,
  launchBrowser,
  layoutKinds,
  openPage,
  publishDemoFor,
  serveDirectory,
  waitLoaded
} from './harness.mjs';

// The state of the demo's one slideshow, read from its classes.
function classes(page) {
  return page.evaluate(() => {
    const el = document.getElementById('quiltane0');
    const slides = Array.from(el.querySelectorAll('.slide'));
    return {
      loaded: el.classList.contains('slideshow--loaded'),
      layouts: slides.map((s) => s.getAttribute('data-layout')),
      currentSlides: slides.map((s, i) => (s.classList.contains('slide--current') ? i : -1)).filter((i) => i >= 0)
    };
  });
}

test('the demo page loads, shows the first slide and goes through all 17', async (t) => {
  const demo = publishDemoFor(t, 'quiltane-demo-');
  if (!demo) {
    return;
  }

  const browser = await launchBrowser();
  t.after(() => browser.close());
  // The autoplay timer is held so that the clicks alone change slides; the
  // test fires it once at the end.
  const page = await openPage(browser, pathToFileURL(demo.page).href, { initScript: holdIntervals });
  await waitLoaded(page, 'quiltane0');
  const start = await classes(page);
  assert.equal(start.loaded, true, 'the slideshow finished loading');
  assert.deepEqual(start.layouts, layoutKinds().map((kind) => kind.entry));
  assert.deepEqual(start.currentSlides, [0]);
  assert.equal(await page.evaluate(() => typeof window.slideshowquiltane0.next), 'function',
    'the start-up statements made a page-wide slideshow variable');

  for (let shown = 1; shown <= 17; shown++) {
    await page.click('#quiltane0 .controls .next');
    await page.clock.runFor(3000);
    assert.deepEqual((await classes(page)).currentSlides, [shown % 17]);
  }
  await page.click('#quiltane0 .controls .prev');
  await page.clock.runFor(3000);
  assert.deepEqual((await classes(page)).currentSlides, [16]);

  const timers = await page.evaluate(() => window.__intervals.map((timer) => timer.delay));
  assert.ok(timers.length <= 1 && timers.every((delay) => delay > 0), `autoplay timers ${timers}`);
  if (timers.length === 1) {
    // Autoplay waits while the pointer rests on the slideshow: move it off.
    await page.mouse.move(0, 0);
    await page.evaluate(() => window.__intervals[0].callback());
    await page.clock.runFor(3000);
    assert.deepEqual((await classes(page)).currentSlides, [0], 'after an autoplay tick');
  }
  assert.deepEqual(page.errors, []);
});

test('the demo page over http: no request fails, it describes itself and its heading keeps off the edge', async (t) => {
  const demo = publishDemoFor(t, 'quiltane-demo-http-');
  if (!demo) {
    return;
  }
  const server = await serveDirectory(path.dirname(demo.page));
  t.after(() => new Promise((resolve) => server.close(resolve)));
  const browser = await launchBrowser();
  t.after(() => browser.close());
  const page = await browser.newPage();
  const failed = [];
  page.on('response', (response) => response.status() >= 400 && failed.push(`${response.status()} ${response.url()}`));
  page.on('requestfailed', (request) => failed.push(`failed ${request.url()}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/${path.basename(demo.page)}`);
  await page.waitForSelector('#quiltane0.slideshow--loaded');
  // The browser asks for an icon late, after load, when the page names none.
  await page.waitForTimeout(300);
  assert.deepEqual(failed, []);

  const facts = await page.evaluate(() => ({
    description: document.querySelector('meta[name="description"]')?.content ?? '',
    icon: Boolean(document.querySelector('link[rel="icon"]')),
    headingLeft: document.querySelector('h1').getBoundingClientRect().left,
    // The host's jQuery comes first, then the scripts the plug-in names.
    scripts: Array.from(document.head.querySelectorAll('script')).map((s) => s.getAttribute('src'))
  }));
  assert.ok(facts.description.length > 20, `meta description "${facts.description}"`);
  assert.ok(facts.icon, 'a link to an icon');
  assert.ok(facts.headingLeft >= 16, `the heading starts ${facts.headingLeft} pixels from the edge`);
  assert.deepEqual(facts.scripts, ['jquery-1.12.4.min.js', 'js/imagesloaded.pkgd.min.js', 'js/anime.min.js', 'js/quiltane.js']);
});
