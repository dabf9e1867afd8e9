// Screenshot of a page a preview opened, for docs/screenshots: stands in
// for the browser when scripts/screenshots.sh runs `quiltane preview`.
//
//   node scripts/preview-shot.mjs PAGE_URL OUT.png
import { holdIntervals, launchBrowser, openPage, waitLoaded } from '../tests/browser/harness.mjs';

// Longer than any change of slide takes.
const AT_REST = 3000;
const TRANSITIONS_DONE_MS = 500;

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: node scripts/preview-shot.mjs PAGE_URL OUT.png');
  process.exit(2);
}
const browser = await launchBrowser();
try {
  const page = await openPage(browser, url, { initScript: holdIntervals, viewport: { width: 1000, height: 640 } });
  await waitLoaded(page, 'quiltane0');
  await page.clock.runFor(AT_REST);
  await new Promise((resolve) => setTimeout(resolve, TRANSITIONS_DONE_MS));
  if (page.errors.length) {
    throw new Error(`the preview page reports: ${page.errors.join('; ')}`);
  }
  await page.screenshot({ path: out });
  console.log(out);
} finally {
  await browser.close();
}
