// The three browser engines the slideshow must work in, behind one small
// interface: Chromium and Firefox ESR driven by puppeteer-core (Firefox over
// WebDriver BiDi, without a driver of its own), WebKitGTK by WebKitWebDriver
// with selenium-webdriver under an Xvfb server of its own. All come from
// Debian; nothing is downloaded.
//
// An engine has: name, goto(url), evaluate(fn, ...args), click(selector),
// press(selector, key), shot(selector) ({ png, rect }: a PNG and where the
// element is in it), close().
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { Builder, By, Key } from 'selenium-webdriver';
import net from 'node:net';
import { findChromium } from './harness.mjs';

export const ENGINES = ['chromium', 'firefox', 'webkit'];
export const VIEWPORT = { width: 1000, height: 800 };

const FIREFOX = process.env.QUILTANE_FIREFOX || '/usr/bin/firefox-esr';
const WEBKIT_DRIVER = process.env.QUILTANE_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const MINIBROWSER = process.env.QUILTANE_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// reducedMotion asks the engine for prefers-reduced-motion: reduce.
export async function launchEngine(name, { reducedMotion = false } = {}) {
  if (name === 'webkit') {
    return launchWebKit({ reducedMotion });
  }
  return launchPuppeteer(name, { reducedMotion });
}

async function launchPuppeteer(name, { reducedMotion }) {
  const isRoot = process.getuid?.() === 0;
  const browser =
    name === 'chromium'
      ? await puppeteer.launch({
          browser: 'chrome',
          executablePath: findChromium(),
          headless: true,
          // Chromium's sandbox cannot run as root; everyone else keeps it.
          args: [...(isRoot ? ['--no-sandbox'] : []), '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--hide-scrollbars']
        })
      : await puppeteer.launch({
          browser: 'firefox',
          executablePath: FIREFOX,
          headless: true,
          extraPrefsFirefox: {
            'ui.prefersReducedMotion': reducedMotion ? 1 : 0,
            'layout.css.devPixelsPerPx': '1.0',
            // No scroll bars to tell the engines apart.
            'ui.useOverlayScrollbars': 1
          }
        });
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  if (name === 'chromium' && reducedMotion) {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  }
  page.on('pageerror', (error) => engine.errors.push(String(error)));
  const engine = {
    name,
    errors: [],
    goto: (url) => page.goto(url, { waitUntil: 'load' }),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    click: (selector) => page.click(selector),
    press: async (selector, key) => {
      await page.focus(selector);
      await page.keyboard.press(key);
    },
    shot: async (selector) => {
      const png = Buffer.from(await (await page.$(selector)).screenshot({ type: 'png' }));
      const { width, height } = await page.evaluate((s) => {
        const box = document.querySelector(s).getBoundingClientRect();
        return { width: box.width, height: box.height };
      }, selector);
      return { png, rect: { x: 0, y: 0, width, height } };
    },
    close: () => browser.close()
  };
  return engine;
}

// An X server on a free display for the engine's window: its number.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'pipe', 'ignore']
    });
    let out = '';
    xvfb.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) {
        resolve({ display: ':' + out.trim(), stop: () => xvfb.kill() });
      }
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
  });
}

const SELENIUM_KEYS = { ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT, Enter: Key.ENTER };

async function launchWebKit({ reducedMotion }) {
  const x = await startXvfb();
  // WebKitGTK takes reduced motion from GTK's animation setting.
  const config = fs.mkdtempSync(path.join(os.tmpdir(), 'quiltane-webkit-'));
  fs.mkdirSync(path.join(config, 'gtk-3.0'));
  fs.writeFileSync(
    path.join(config, 'gtk-3.0/settings.ini'),
    `[Settings]\ngtk-enable-animations=${reducedMotion ? 'false' : 'true'}\ngtk-overlay-scrolling=true\n`
  );
  const port = await freePort();
  const server = spawn(WEBKIT_DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: x.display, XDG_CONFIG_HOME: config, GTK_OVERLAY_SCROLLING: '1' }
  });
  const stop = () => {
    server.kill();
    x.stop();
    fs.rmSync(config, { recursive: true, force: true });
  };
  let driver;
  try {
    await waitForPort(port);
    driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] }
      })
      .build();
    await driver.manage().window().setRect({ x: 0, y: 0, ...VIEWPORT });
  } catch (error) {
    stop();
    throw error;
  }
  // The script runs as a function body: its arguments come in `arguments`.
  const evaluate = (fn, ...args) =>
    driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve((${fn}).apply(null, Array.from(arguments).slice(0, -1))).then(done, (e) => done({ __error: String(e) }));`,
      ...args
    ).then((result) => {
      if (result && result.__error) {
        throw new Error(result.__error);
      }
      return result;
    });
  return {
    name: 'webkit',
    errors: [],
    goto: (url) => driver.get(url),
    evaluate,
    click: async (selector) => driver.findElement(By.css(selector)).click(),
    press: async (selector, key) => {
      await evaluate((s) => document.querySelector(s).focus(), selector);
      await driver.actions().sendKeys(SELENIUM_KEYS[key]).perform();
    },
    // WebKitWebDriver's element shots come out shifted: the element is cut
    // from a shot of the viewport instead.
    shot: async (selector) => ({
      png: Buffer.from(await driver.takeScreenshot(), 'base64'),
      rect: await evaluate((s) => {
        const box = document.querySelector(s).getBoundingClientRect();
        return { x: box.left, y: box.top, width: box.width, height: box.height };
      }, selector)
    }),
    close: async () => {
      try {
        await driver.quit();
      } finally {
        stop();
      }
    }
  };
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// Waits, at most ten seconds, until something listens on the port.
async function waitForPort(port) {
  for (let i = 0; i < 100; i++) {
    const open = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => {
        socket.end();
        resolve(true);
      });
      socket.on('error', () => resolve(false));
    });
    if (open) {
      return;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${WEBKIT_DRIVER} did not listen on port ${port}`);
}
