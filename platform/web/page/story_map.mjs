// The story's map for the page for parents and teachers (build side, used
// by teachers.mjs): the parts storycheck cuts the map into (its
// --map-parts), each drawn by Graphviz's dot as a picture that fits a
// printed page, made small and given a title for a screen reader; and the
// same map in words, page by page, from the whole map (its --map).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

// A text as it may stand in HTML.
export function escaped(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// A drawn part as the page carries it inline: without dot's prologue,
// comments, background and the names of its nodes and edges (which no
// reader needs), the numbers of its drawing to the point, black fills
// (SVG's own), what every label shares (its font, its size, centred) said
// once for all; labelled for a screen reader by its title and a
// description.
function tidied(svg, index) {
  const title = svg.match(/<title>([^<]*)<\/title>/)?.[1] || 'The story map';
  const id = 'map-part-' + (index + 1);
  const body = svg
    .replace(/^[\s\S]*?(<svg\b)/, '$1')
    .replace(/<!--[\s\S]*?-->/g, '')
    .replace(/<title>[^<]*<\/title>/g, '')
    .replace(/ (id|class)="[^"]*"/g, '')
    .replace(/ font-family="[^"]*"| text-anchor="middle"| font-size="11.00"| fill="black"/g, '')
    .replace(/<polygon fill="white" stroke="transparent"[^>]*\/>/, '')
    .replace(/ scale\(1 1\) rotate\(0\)/, '')
    .replace(/<[^>]*>/g, (tag) => tag.replace(/-?\d+\.\d+/g, (number) => String(Math.round(Number(number)))))
    .replace(/>\s+</g, '><')
    .replace(/<g>((?:(?!<\/?g[ >]).)*)<\/g>/gs, '$1')
    .replace(/<g transform=/, '<g text-anchor="middle" font-size="11" transform=')
    .trim();
  const open = body.match(/^<svg\b[^>]*>/)[0];
  const attributes = open.match(/ (width|height|viewBox)="[^"]*"/g).join('');
  return {
    id,
    title,
    svg: '<svg xmlns="http://www.w3.org/2000/svg"' + attributes + ' role="img" aria-labelledby="' + id
      + '-title" aria-describedby="' + id + '-desc"><title id="' + id + '-title">' + title
      + '</title><desc id="' + id + '-desc">Pages of the story as boxes, with arrows for the answers that'
      + ' lead from one to another; the map in words, under the pictures, says the same.</desc>'
      + body.slice(open.length),
  };
}

// The parts of the map (storycheck's --map-parts, one graph after
// another), each drawn by dot.
export function mapParts(dot, partsFile) {
  const drawn = execFileSync(dot, ['-Tsvg', partsFile], { encoding: 'utf8', maxBuffer: 64 << 20 });
  return drawn.split(/(?=<\?xml)/).filter((svg) => svg.includes('<svg')).map(tidied);
}

// A label of storycheck's map as words: its lines run together.
function labelText(label) {
  return label.replace(/\\n/g, ' ').replace(/\\(.)/g, '$1');
}

// The whole map (storycheck's --map) in words: every page in the order of
// its number, what it says first, and on a line of its own where each
// answer leads.
export function mapInWords(mapFile) {
  const text = fs.readFileSync(mapFile, 'utf8');
  const label = '"((?:[^"\\\\]|\\\\.)*)"';
  const nodes = new Map();
  for (const [, id, words] of text.matchAll(new RegExp('^  (\\w+) \\[label=' + label, 'gm'))) {
    nodes.set(id, labelText(words));
  }
  const edges = new Map();
  for (const [, from, to, words] of text.matchAll(new RegExp('^  (\\w+) -> (\\w+) \\[label=' + label, 'gm'))) {
    if (!edges.has(from)) edges.set(from, []);
    edges.get(from).push({ to, answers: labelText(words) });
  }
  const number = (id) => (nodes.get(id) || id).split(/[ :]/)[0];
  const name = (id) => {
    if (id === 'end') return 'the end';
    const words = nodes.get(id) || id;
    return id.startsWith('a') ? 'page ' + words.replace(': ', ' (') + ')' : 'page ' + number(id);
  };
  // An activity reached twice with outcomes of its own the second time
  // (the encoding after a wrong try) is told as the second time.
  const items = [];
  for (const [id, words] of nodes) {
    if (id === 'end') continue;
    const what = id.startsWith('a')
      ? 'Page ' + words.replace(': ', ', the ') + ' activity' + (id.endsWith('_again') ? ', a second time.' : '.')
      : 'Page ' + words.replace(' ', ': ');
    const ways = (edges.get(id) || []).map(({ to, answers }) => answers + ' leads to ' + name(to));
    items.push({ at: Number(number(id)), again: id.endsWith('_again'),
      html: '<li>' + escaped(what) + (ways.length ? '<br>' + escaped(ways.join('; ')) + '.' : '') + '</li>' });
  }
  items.sort((a, b) => a.at - b.at || a.again - b.again);
  return '<ul class="map-words">\n' + items.map((item) => item.html).join('\n') + '\n</ul>';
}
