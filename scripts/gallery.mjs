// Screenshots of the 17 layouts at rest, from the published demo page, into
// docs/gallery/NN-<layout name>.png (NN is the layout kind).
//
//   node scripts/gallery.mjs [OUTDIR]
//
// Needs the build (build/, or the folder QUILTANE_BUILD_DIR names) with the
// `quiltane` driver, and Chromium on the PATH or in QUILTANE_CHROMIUM.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { holdIntervals, launchBrowser, layoutKinds, openPage, runDemo, sourceDir, waitLoaded } from '../tests/browser/harness.mjs';

// Longer than any change of slide takes.
const AT_REST = 3000;
// The stylesheet's own transitions (the loader fading out, the caption) run
// on the browser's real clock, not the page's held one: longer than the
// longest of them, 300 ms.
const TRANSITIONS_DONE_MS = 500;

const outDir = path.resolve(process.argv[2] || path.join(sourceDir, 'docs/gallery'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quiltane-gallery-'));
try {
  const demo = runDemo(work);
  if (demo.skip) {
    console.error(`gallery: ${demo.skip}`);
    process.exitCode = 1;
  } else {
    await shoot(demo.page);
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}

async function shoot(pageFile) {
  fs.mkdirSync(outDir, { recursive: true });
  const browser = await launchBrowser();
  try {
    // Autoplay is held so that each shot shows the slide navigated to; the
    // window is larger than the demo's object, which is shot on its own.
    const page = await openPage(browser, pathToFileURL(pageFile).href, {
      initScript: holdIntervals,
      viewport: { width: 1000, height: 640 }
    });
    await waitLoaded(page, 'quiltane0');
    await page.clock.runFor(AT_REST);
    if (page.errors.length) {
      throw new Error(`the demo page reports: ${page.errors.join('; ')}`);
    }

    const slideshow = page.locator('#quiltane0');
    for (const [kind, { name }] of layoutKinds().entries()) {
      if (kind > 0) {
        await page.click('#quiltane0 .controls .next');
        await page.clock.runFor(AT_REST);
      }
      await new Promise((resolve) => setTimeout(resolve, TRANSITIONS_DONE_MS));
      const file = path.join(outDir, `${String(kind).padStart(2, '0')}-${name.replace(/ /g, '-')}.png`);
      await slideshow.screenshot({ path: file });
      console.log(file);
    }
  } finally {
    await browser.close();
  }
}
