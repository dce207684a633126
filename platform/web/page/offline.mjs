// The site as an installable app that plays with no network once visited:
// its web app manifest (name, colours, icons) and its service worker, which
// keeps a copy of every file of one build.
//
// The service worker's cache is named after a digest of the site's files, so
// a new build, whatever it changes, is a new cache: the new worker takes the
// whole new site into it, then drops the caches of older builds. It takes
// each file from the browser's cache where the site says that copy is
// current, so that a first visit sends each file once, and checks each
// against the digest its list gives, so that its cache holds one build.
// While the network answers, the site's files come from it (what a new build
// changed shows at once, all files of one build together); when it does not,
// they come from the copy.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

// The manifest's own fields; the icons are added from the icons given.
const Manifest = {
  name: 'Quillory',
  short_name: 'Quillory',
  description: 'A children\'s disk magazine from the 1990s, with Lanternway, an illustrated story '
    + 'of the Underground Railroad in 1850 for readers of 9 to 12.',
  lang: 'en',
  start_url: './',
  scope: './',
  display: 'standalone',
  // The page around the picture is black; the controls are the palette's cyan.
  background_color: '#000000',
  theme_color: '#000000',
  categories: ['books', 'education', 'kids'],
};
export const ManifestName = 'quillory.webmanifest';
export const WorkerName = 'service-worker.js';

// Copies the icons (quillory-SIZE.png) into site/icons and writes the
// manifest naming them; returns the <head> lines that point at both.
export function writeManifest(site, iconsFolder, sizes) {
  fs.mkdirSync(path.join(site, 'icons'), { recursive: true });
  const icons = sizes.map((size) => {
    const name = 'quillory-' + size + '.png';
    fs.copyFileSync(path.join(iconsFolder, name), path.join(site, 'icons', name));
    return { src: 'icons/' + name, sizes: size + 'x' + size, type: 'image/png' };
  });
  fs.writeFileSync(path.join(site, ManifestName), JSON.stringify({ ...Manifest, icons }, null, 2) + '\n');
  return [
    '<link rel="manifest" href="' + ManifestName + '">',
    '<meta name="theme-color" content="' + Manifest.theme_color + '">',
    '<link rel="icon" type="image/png" sizes="' + sizes[0] + 'x' + sizes[0] + '" href="' + icons[0].src + '">',
    '<link rel="apple-touch-icon" href="' + icons[icons.length - 1].src + '">',
  ];
}

// Every file under folder, relative to it with '/', sorted.
function filesUnder(folder, prefix = '') {
  return fs.readdirSync(path.join(folder, prefix), { withFileTypes: true }).flatMap((entry) => {
    const name = prefix ? prefix + '/' + entry.name : entry.name;
    return entry.isDirectory() ? filesUnder(folder, name) : [name];
  }).sort();
}

// Writes the service worker over the site as it stands (call it last): the
// worker's code (workerSource) after the list of the files to keep, each
// with the SHA-256 of its bytes, and the build's digest, of them all and the
// worker's code.
export function writeServiceWorker(site, workerSource) {
  const files = filesUnder(site).filter((name) => name !== WorkerName)
    .map((name) => [name, crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex')]);
  const digest = crypto.createHash('sha256');
  for (const [name, sha256] of files) digest.update(name + '\0' + sha256 + '\0');
  digest.update(workerSource);
  // The page is asked for as its folder ("./"), first: the worker fetches
  // files of one content once, by their first name.
  const page = files.find(([name]) => name === 'index.html');
  const kept = (page ? [['./', page[1]]] : []).concat(files);
  const head = 'const SiteBuild = ' + JSON.stringify(digest.digest('hex').slice(0, 16)) + ';\n'
    + 'const SiteFiles = ' + JSON.stringify(kept) + ';\n';
  fs.writeFileSync(path.join(site, WorkerName), head + workerSource);
}
