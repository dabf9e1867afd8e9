// Right to left, on the page or on a container around the slideshow: the
// arrow keys, swipes and the layouts' horizontal motion are mirrored; left
// to right nothing changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fixturePage, imageTransforms, openLoaded, sharedBrowserAndSite, slidesOf, state } from './harness.mjs';

// Longer than any change of the built-in table takes.
const SETTLE = 3000;
const ID = 'dir';

const PAGES = [
  { name: 'left to right', rtl: false, edit: (html) => html },
  { name: 'page right to left', rtl: true, edit: (html) => html.replace('<html>', '<html dir="rtl">') },
  { name: 'container right to left', rtl: true, edit: (html) => html.replace('<div class="box"', '<div dir="rtl" class="box"') },
  { name: 'right to left page, left to right container', rtl: false,
    edit: (html) => html.replace('<html>', '<html dir="rtl">').replace('<div class="box"', '<div dir="ltr" class="box"') }
];

const shared = sharedBrowserAndSite((site) => {
  // Three layout7 slides: from slide 0, next is 1 and prev is 2.
  const html = fixturePage([{ id: ID, slides: slidesOf(['layout7', 'layout7', 'layout7']) }]);
  PAGES.forEach((page, i) => site.addPage(`dir${i}.html`, page.edit(html)));
});

// A touch swipe from one point to another, as the browser reports it.
function swipe(page, fromX, toX) {
  return page.evaluate(
    ([id, fromX, toX]) => {
      const el = document.getElementById(id);
      const event = (type, x) =>
        new PointerEvent(type, { bubbles: true, pointerId: 7, pointerType: 'touch', clientX: x, clientY: 250 });
      el.dispatchEvent(event('pointerdown', fromX));
      el.dispatchEvent(event('pointerup', toX));
    },
    [ID, fromX, toX]
  );
}

const INPUTS = [
  { what: 'ArrowRight', act: (page) => page.keyboard.press('ArrowRight'), next: { ltr: true, rtl: false } },
  { what: 'ArrowLeft', act: (page) => page.keyboard.press('ArrowLeft'), next: { ltr: false, rtl: true } },
  { what: 'a swipe to the right', act: (page) => swipe(page, 300, 500), next: { ltr: false, rtl: true } },
  { what: 'a swipe to the left', act: (page) => swipe(page, 500, 300), next: { ltr: true, rtl: false } }
];

for (const [index, { name, rtl }] of PAGES.entries()) {
  test(`${name}: keys, swipes and motion`, async (t) => {
    const page = await openLoaded(shared.browser, shared.site.url(`dir${index}.html`));
    t.after(() => page.context().close());
    const side = rtl ? 'rtl' : 'ltr';

    for (const { what, act, next } of INPUTS) {
      await page.focus(`#${ID}`);
      const before = (await state(page, ID)).current;
      await act(page);
      await page.clock.runFor(SETTLE);
      const expected = (before + (next[side] ? 1 : 2)) % 3;
      assert.equal((await state(page, ID)).current, expected, `${what} on a ${side} slideshow`);
    }

    // layout7 going next: the leaving images go out by the container's width,
    // to the left, or to the right when mirrored; the coming ones come from
    // the other side.
    const leaving = (await state(page, ID)).current;
    await page.evaluate((id) => window['slideshow' + id].next(), ID);
    await page.clock.runFor(250);
    const coming = (leaving + 1) % 3;
    const start = await imageTransforms(page, ID, coming);
    assert.ok(start.every((image) => image.translateX === (rtl ? -800 : 800)), `${side}: coming from ${JSON.stringify(start)}`);
    await page.clock.runFor(SETTLE);
    const gone = await imageTransforms(page, ID, leaving);
    assert.ok(gone.every((image) => image.translateX === (rtl ? 800 : -800)), `${side}: gone to ${JSON.stringify(gone)}`);
    assert.deepEqual(page.errors, []);
  });
}
