// Puts the page together: the site (index.html beside the program modules
// and the disk in one file, disk.bin, for any static web server) and the
// single file (everything inside one HTML file, which opens from a folder or
// a USB stick with no server and no network).
//
// The page's own code is the ES modules of scripts/, main.js first, bundled
// into one script by esbuild: for the site one module, scripts/quillory.js,
// made small (one request rather than one a module, which on a slow network
// queue behind each other and the Guide's code); the single file carries it
// inside itself as a plain script, since a page opened from file:// may load
// no module from another file.
//
// disk.bin holds the disk's files, fetched by the page in one request: a
// line of JSON, the files' names and sizes in order
// ([["qlchrset.fnt", 768], ...], no newline in it), a newline, then the
// files' bytes one after the other in that order. The files the Guide reads
// for its first screen come first (FirstScreenFiles), so that on a slow
// network it starts once they are in and the rest follows while it runs
// (the page reads disk.bin as it comes). The single file carries the same
// bytes in base64.
//
// Beside the magazine, the page for parents and teachers (teachers.mjs):
// the site's teachers.html, made from the teachers' guide (--guide, its
// Markdown, by --cmark, cmark-gfm), the story's map and the story's texts to
// print (--docs, the ordinary build's docs folder: story-map.dot, the map's
// parts story-map-parts.dot, drawn by --dot, Graphviz's dot, and
// story-sheets.json); the single file carries it inside itself.
//
// The site is also an app to install, kept for visits with no network
// (offline.mjs): a manifest with the icons, and a service worker.
//
//   node assemble.mjs --page DIR --modules DIR --disk DIR --icons DIR --programs guide,story[,notice]
//                     --guide FILE --docs DIR --site DIR --single FILE
//                     [--esbuild PROGRAM] [--cmark PROGRAM] [--dot PROGRAM] [--version VERSION]
//
// --version, the release's (the build's), is named in both pages: in a
// <meta name="generator"> and at the end of the line of keys under the
// buttons. Without it the pages name none.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { writeManifest, writeServiceWorker } from './offline.mjs';
import { teachersDocument, teachersSections } from './teachers.mjs';

// The files the Guide opens before its first screen, as guide-headless's
// event log shows them (its open lines; tests/web/teachers_test.mjs holds
// the list to it): first in disk.bin, in this order.
const FirstScreenFiles = ['qlchrset.fnt', 'hand.dat', 'qltitle.cbf'];

// The disk's files in the order disk.bin holds them: those of the Guide's
// first screen, then the rest by name.
function diskOrder(names) {
  const first = (name) => FirstScreenFiles.indexOf(name.toLowerCase());
  const rank = (name) => (first(name) < 0 ? FirstScreenFiles.length : first(name));
  return [...names].sort((a, b) => rank(a) - rank(b) || (a < b ? -1 : a > b ? 1 : 0));
}

// The icons the site names (the smallest also the single file's): the sizes
// an installed app asks for, drawn by the ordinary build (packaging/).
const IconSizes = [32, 192, 512];

// In the single file the teachers' page is a section shown in place of the
// magazine while the address names it or a part of it (teachers_view.js).
const SingleFileTeachers = `body:not(.teachers-shown) #teachers { display: none; }
body.teachers-shown { overflow: auto; background: #fff; }
body.teachers-shown #magazine { display: none; }
`;

function options(argv) {
  const found = {};
  for (let i = 0; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error('bad argument ' + argv[i]);
    found[argv[i].slice(2)] = argv[i + 1];
  }
  for (const name of ['page', 'modules', 'disk', 'icons', 'programs', 'guide', 'docs', 'site', 'single']) {
    if (!found[name]) throw new Error('missing --' + name);
  }
  return found;
}

// A script's text as it may stand inside <script>: no closing tag in it.
function inlineScript(text) {
  return '<script>' + text.replace(/<\/script/gi, '<\\/script') + '</script>';
}

// A script's or a style's text made small by esbuild (`loader` js or css),
// for what the site's page carries inside itself.
function minified(esbuild, text, loader) {
  return execFileSync(esbuild, ['--minify', '--loader=' + loader, '--log-level=warning'],
    { input: text, encoding: 'utf8', maxBuffer: 16 << 20 });
}

// The page's modules bundled into one script: a plain one that runs where
// it stands, or (`format` esm) one module, made small.
function bundledScript(esbuild, entry, format = 'iife') {
  return execFileSync(esbuild, [entry, '--bundle', '--format=' + format, '--log-level=warning']
    .concat(format === 'esm' ? ['--minify'] : []), { encoding: 'utf8', maxBuffer: 16 << 20 });
}

// The template with the release's version put in its two places.
function generator(version) {
  return '<meta name="generator" content="Quillory' + (version ? ' ' + version : '') + '">';
}

function withVersion(template, version) {
  if (version && !/^[0-9A-Za-z.+~-]+$/.test(version)) throw new Error('bad --version ' + version);
  return template
    .replace('<!--generator-->', generator(version))
    .replace('<!--version-->', version ? ' &middot; <span class="version">Quillory ' + version + '</span>' : '');
}

// disk.bin's bytes, and how many of them hold its list and the files of the
// Guide's first screen.
function diskBundle(folder, names) {
  const contents = names.map((name) => fs.readFileSync(path.join(folder, name)));
  const list = Buffer.from(JSON.stringify(names.map((name, i) => [name, contents[i].length])) + '\n', 'utf8');
  const firstScreen = names.filter((name) => FirstScreenFiles.includes(name.toLowerCase()))
    .reduce((total, name) => total + contents[names.indexOf(name)].length, list.length);
  return { bytes: Buffer.concat([list].concat(contents)), firstScreen };
}

function main() {
  const o = options(process.argv.slice(2));
  const esbuild = o.esbuild || 'esbuild';
  const programs = o.programs.split(',').filter(Boolean);
  const template = withVersion(fs.readFileSync(path.join(o.page, 'index.html'), 'utf8'), o.version);
  const style = fs.readFileSync(path.join(o.page, 'quillory.css'), 'utf8');
  const scriptsFolder = path.join(o.page, 'scripts');
  const disk = diskOrder(fs.readdirSync(o.disk).filter((name) => fs.statSync(path.join(o.disk, name)).isFile()));
  const moduleFile = (name, suffix) => path.join(o.modules, name + suffix);
  const { bytes: bundle, firstScreen } = diskBundle(o.disk, disk);
  const teachers = (back) => teachersSections({ cmark: o.cmark || 'cmark-gfm', markdown: o.guide,
    sheets: path.join(o.docs, 'story-sheets.json'), back, dot: o.dot || 'dot',
    mapParts: path.join(o.docs, 'story-map-parts.dot'), map: path.join(o.docs, 'story-map.dot') });
  const teachersStyle = fs.readFileSync(path.join(o.page, 'teachers.css'), 'utf8');

  // The site.
  fs.rmSync(o.site, { recursive: true, force: true });
  fs.mkdirSync(o.site, { recursive: true });
  fs.writeFileSync(path.join(o.site, 'disk.bin'), bundle);
  for (const name of programs) {
    for (const suffix of ['.js', '.wasm']) {
      fs.copyFileSync(moduleFile(name, suffix), path.join(o.site, name + suffix));
    }
  }
  fs.mkdirSync(path.join(o.site, 'scripts'));
  fs.writeFileSync(path.join(o.site, 'scripts', 'quillory.js'),
    bundledScript(esbuild, path.join(scriptsFolder, 'main.js'), 'esm'));
  const siteConfig = { programs, diskFirst: firstScreen };
  // The Guide's script comes with the page; the others when they are needed.
  // Where the modules cannot run (a page opened from a folder), the page
  // says so (scripts_failed.js).
  const smallScript = (name) => inlineScript(minified(esbuild, fs.readFileSync(path.join(o.page, name), 'utf8'), 'js'));
  const siteScripts = [smallScript('scripts_failed.js'),
    '<script src="guide.js"></script>',
    '<script type="module" src="scripts/quillory.js" onerror="quilloryScriptsFailed()"></script>'];
  // Everything the first screen needs is asked for while the page is still
  // being read, before its scripts run: the Guide's code and the page's own
  // (preloaded), and the disk's first part (disk_first.js); the rest of the
  // disk comes after (scripts/disk.js). The style is inside the page: on a
  // slow network the page comes while the line waits for the answers to
  // those asks, so its bytes there cost no time, and as a file of its own
  // they would share the line with the Guide's code.
  const firstAsks = [inlineScript('window.QuilloryPage = ' + JSON.stringify(siteConfig) + ';'),
    smallScript('disk_first.js'),
    '<link rel="preload" as="fetch" crossorigin="anonymous" href="guide.wasm">',
    '<link rel="modulepreload" href="scripts/quillory.js">'];
  const app = writeManifest(o.site, o.icons, IconSizes);
  fs.writeFileSync(path.join(o.site, 'index.html'), template
    .replace('<!--style-->', () => firstAsks.concat(app, ['<style>' + minified(esbuild, style, 'css') + '</style>'])
      .join('\n'))
    .replace('<!--teachers-->', '')
    .replace('<!--scripts-->', siteScripts.join('\n')));
  fs.writeFileSync(path.join(o.site, 'teachers.html'),
    teachersDocument(teachers('index.html'), generator(o.version)));
  fs.writeFileSync(path.join(o.site, 'teachers.css'), teachersStyle);

  // The site's service worker keeps every file the site has: written last.
  writeServiceWorker(o.site, fs.readFileSync(path.join(o.page, 'service_worker.js'), 'utf8'));

  // The single file.
  const wasm = {};
  for (const name of programs) wasm[name] = fs.readFileSync(moduleFile(name, '.wasm')).toString('base64');
  const scripts = {};
  for (const name of programs) scripts[name] = fs.readFileSync(moduleFile(name, '.js'), 'utf8');
  const singleConfig = { programs, disk: bundle.toString('base64'), wasm, scripts };
  const singleScripts = [inlineScript('window.QuilloryPage = ' + JSON.stringify(singleConfig) + ';'),
    inlineScript(bundledScript(esbuild, path.join(scriptsFolder, 'main.js')))];
  fs.mkdirSync(path.dirname(o.single), { recursive: true });
  const icon = fs.readFileSync(path.join(o.icons, 'quillory-' + IconSizes[0] + '.png')).toString('base64');
  // The teachers' page, the magazine's own link led to it.
  const teachersSection = '<section id="teachers" class="teachers" aria-labelledby="teachers-title">\n'
    + teachers('#magazine') + '\n</section>';
  fs.writeFileSync(o.single, template
    .replace('href="teachers.html"', 'href="#teachers"')
    .replace('<!--style-->', () => '<link rel="icon" type="image/png" href="data:image/png;base64,' + icon + '">\n'
      + '<style>\n' + style + teachersStyle + SingleFileTeachers + '</style>')
    .replace('<!--teachers-->', () => teachersSection)
    .replace('<!--scripts-->', () => singleScripts.join('\n')));
}

main();
