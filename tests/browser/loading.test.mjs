// Start-up of a slideshow: the loaded and current classes, slideshows of one
// slide or none, pages opened over http and from disk, image file names that
// need percent-encoding; the first slide's pictures alone end loading, and a
// change waits for the pictures of its slide.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  call,
  fixturePage,
  instrument,
  liveListeners,
  openLoaded,
  openPage,
  pixelAt,
  sharedBrowserAndSite,
  slidesOf,
  state,
  svgImage
} from './harness.mjs';

const shared = sharedBrowserAndSite((site) => {
  site.addFile('images/slow.svg', svgImage('#000000'));
  site.addFile('images/two words.svg', svgImage('#d02020'));
  for (const name of ['first', 'later', 'never']) {
    site.addFile(`images/${name}.svg`, svgImage('#808080'));
  }
});

// A slide whose description holds a picture: imagesLoaded waits for it.
function slideWithSlowPicture(layout) {
  return { layout, images: ['images/red.svg'], description: '<img src="images/slow.svg" width="10" height="10">' };
}

const SLIDE_COUNTS = [
  { name: 'two slides', slides: [slideWithSlowPicture('layout1'), ...slidesOf(['layout2'])], current: [0], listeners: 1 },
  { name: 'one slide', slides: [slideWithSlowPicture('layout5')], current: [0], listeners: 0 },
  { name: 'no slides', slides: [], current: [], listeners: 0, loadedAtOnce: true }
];

for (const { name, slides, current, listeners, loadedAtOnce } of SLIDE_COUNTS) {
  test(`${name}: loaded once the pictures are in, then next, prev and keys as they should`, async (t) => {
    const id = 'count' + slides.length;
    const pageName = shared.site.addPage(`${id}.html`, fixturePage([{ id, slides }]));
    const release = shared.site.hold('images/slow.svg');
    const page = await openPage(shared.browser, shared.site.url(pageName), { initScript: instrument, waitUntil: 'domcontentloaded' });
    t.after(() => page.context().close());

    await page.clock.runFor(100);
    const waiting = await state(page, id);
    assert.equal(waiting.loaded, Boolean(loadedAtOnce));
    assert.deepEqual(waiting.currentSlides, []);

    release();
    await page.waitForLoadState('load');
    await page.clock.runFor(1);
    await page.waitForFunction((id) => document.getElementById(id).classList.contains('slideshow--loaded'), id);
    assert.deepEqual((await state(page, id)).currentSlides, current);

    // Only a slideshow with something to change to listens.
    const live = await liveListeners(page);
    assert.equal(live[`#${id} keydown`] ?? 0, listeners);
    assert.equal(live['window resize'] ?? 0, listeners);

    if (listeners === 0) {
      await call(page, id, 'next');
      await call(page, id, 'prev');
      await page.clock.runFor(3000);
      const after = await state(page, id);
      assert.deepEqual(after.currentSlides, current);
      assert.equal(after.isAnimating, false);
    }
    assert.deepEqual(page.errors, []);
  });
}

test('over http and from disk: the page runs and a file name with a space shows', async (t) => {
  const slides = [
    { layout: 'layout5', images: ['images/two%20words.svg', 'images/blue.svg'] },
    ...slidesOf(['layout7'])
  ];
  const pageName = shared.site.addPage('space.html', fixturePage([{ id: 'space', slides }]));
  for (const url of [shared.site.url(pageName), shared.site.fileUrl(pageName)]) {
    const page = await openLoaded(shared.browser, url);
    t.after(() => page.context().close());

    assert.deepEqual((await state(page, 'space')).currentSlides, [0], url);
    const [first, second] = await page.locator('#space .slide--current .slide__img-inner').all();
    const centre = async (locator) => {
      const box = await locator.boundingBox();
      return pixelAt(page, box.x + box.width / 2, box.y + box.height / 2);
    };
    assert.deepEqual(await centre(first), [0xd0, 0x20, 0x20], `${url}: the image named "two words.svg"`);
    assert.deepEqual(await centre(second), [0x20, 0x40, 0xd0], `${url}: the image named "blue.svg"`);

    await page.click('#space .controls .next');
    await page.clock.runFor(3000);
    assert.deepEqual((await state(page, 'space')).currentSlides, [1], url);
    assert.deepEqual(page.errors, [], url);
  }
});

// Moves the clock on in small steps until the condition holds in the page:
// imagesLoaded looks at the pictures on a timer.
async function runUntil(page, condition, arg) {
  for (let i = 0; i < 100; i++) {
    if (await page.evaluate(condition, arg)) {
      return;
    }
    await page.clock.runFor(1);
  }
  throw new Error(`never came true: ${condition}`);
}

// The ring shows while the container lacks the loaded class or has the
// waiting one: its opacity tells.
function ringOpacity(page, id) {
  return page.evaluate((id) => Number(getComputedStyle(document.getElementById(id), '::after').opacity), id);
}

test('loaded once the first slide shown has its pictures, while the other slides still load', async (t) => {
  // Slide 1 is shown first; slide 0's picture is held and never comes.
  const slides = [
    { layout: 'layout5', images: ['images/never.svg'] },
    { layout: 'layout5', images: ['images/first.svg', 'images/red.svg'] },
    ...slidesOf(['layout5'])
  ];
  const markup = fixturePage([{ id: 'first', slides }]).replace(
    "new Quiltane(document.getElementById('first'))",
    "new Quiltane(document.getElementById('first'), { startIdx: 1 })"
  );
  const pageName = shared.site.addPage('first.html', markup);
  const releaseFirst = shared.site.hold('images/first.svg');
  shared.site.hold('images/never.svg');
  const page = await openPage(shared.browser, shared.site.url(pageName), { waitUntil: 'domcontentloaded' });
  t.after(() => page.context().close());

  await page.clock.runFor(100);
  assert.deepEqual(await state(page, 'first'), { loaded: false, currentSlides: [], current: 1, isAnimating: false });
  releaseFirst();
  await runUntil(page, () => document.getElementById('first').classList.contains('slideshow--loaded'));
  assert.deepEqual((await state(page, 'first')).currentSlides, [1]);
  const ready = await page.evaluate(() => window.slideshowfirst.ready.slice(0, 2));
  assert.deepEqual(ready, [undefined, true], 'slide 0 still waits for its picture');
});

const WAITS = [
  { name: 'the pictures arrive after a second', release: 1000, changedAt: 1000 },
  { name: 'a picture fails after a second', release: 1000, changedAt: 1000, missing: true },
  { name: 'the pictures never arrive', release: null, changedAt: 3000 }
];

for (const { name, release, changedAt, missing } of WAITS) {
  test(`a change to a slide still loading waits with the ring: ${name}`, async (t) => {
    const picture = missing ? 'images/missing-later.svg' : 'images/later.svg';
    const id = 'wait' + (release ?? 'never') + (missing ? 'missing' : '');
    const slides = [...slidesOf(['layout5']), { layout: 'layout5', images: [picture, 'images/blue.svg'] }];
    const pageName = shared.site.addPage(`${id}.html`, fixturePage([{ id, slides }]));
    const releasePicture = shared.site.hold(picture);
    const page = await openPage(shared.browser, shared.site.url(pageName), { waitUntil: 'domcontentloaded' });
    t.after(async () => {
      releasePicture();
      await page.context().close();
    });
    await runUntil(page, (id) => document.getElementById(id).classList.contains('slideshow--loaded'), id);
    await page.clock.runFor(500);
    assert.equal(await ringOpacity(page, id), 0, 'the ring has gone');

    await call(page, id, 'next');
    await page.clock.runFor(400);
    // Waiting: the first slide stays, locked, under the ring.
    assert.deepEqual(await state(page, id), { loaded: true, currentSlides: [0], current: 0, isAnimating: true });
    assert.equal(await ringOpacity(page, id), 1);
    await call(page, id, 'next');

    if (release !== null) {
      await page.clock.runFor(release - 400);
      releasePicture();
      await runUntil(page, (id) => window['slideshow' + id].ready[1], id);
    } else {
      await page.clock.runFor(changedAt - 400 - 1);
      assert.equal((await state(page, id)).current, 0, 'still waiting');
      await page.clock.runFor(1);
    }
    await page.clock.runFor(300 + 500 + 20 + 50);
    assert.deepEqual(await state(page, id), { loaded: true, currentSlides: [1], current: 1, isAnimating: false });
    await page.clock.runFor(500);
    assert.equal(await ringOpacity(page, id), 0, 'the ring has gone again');
    assert.deepEqual(page.errors.filter((e) => !e.includes('404')), []);
  });
}
