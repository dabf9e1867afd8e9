// Start-up of a slideshow: the loaded and current classes, slideshows of one
// slide or none, pages opened over http and from disk, image file names that
// need percent-encoding.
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
