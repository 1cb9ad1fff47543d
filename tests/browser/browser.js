// Headless Debian chromium (/usr/bin/chromium, or $ZTRFX_CHROMIUM) through
// puppeteer-core, with a fresh profile that is removed on close.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ztrfx-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.ZTRFX_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Types `text` into the search field as keystrokes and waits until the
// results of exactly that text are drawn; gives the page's record of it.
async function typeQuery(page, text, { clear = true } = {}) {
  if (clear) {
    await page.$eval('#q', (e) => { e.value = ''; });
  }
  await page.focus('#q');
  await page.keyboard.type(text);
  await page.waitForFunction((q) => window.ZS.last && window.ZS.last.query === q, { timeout: 10000 }, text);
  return page.evaluate(() => window.ZS.last);
}

// The results drawn: name, kind, container, framework and href of each.
function results(page) {
  return page.$$eval('#results li', (items) => items.map((li) => ({
    name: li.querySelector('a').textContent,
    href: li.querySelector('a').getAttribute('href'),
    kind: li.querySelector('.kind').textContent,
    container: li.querySelector('.in') ? li.querySelector('.in').textContent.replace(/^in /, '') : '',
    fw: li.querySelector('.fw').textContent,
    selected: li.classList.contains('sel'),
  })));
}

module.exports = { launch, typeQuery, results };
