// The page for parents and teachers (build side, used by assemble.mjs): the
// teachers' guide, docs/teachers.md made HTML by cmark-gfm at every build;
// the story's map, drawn by Graphviz from the story in parts that each fit a
// printed page, and the same map in words (story_map.mjs); and pages to
// print made from the story's own texts (the ordinary build's
// story-sheets.json: the code book, the train schedule and the message the
// reader writes in code, as the program holds them).
//
// The site has it as teachers.html beside index.html; the single file,
// which travels alone, carries the same sections inside itself, shown in
// place of the magazine when its address ends in #teachers.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';

import { escaped, mapInWords, mapParts } from './story_map.mjs';

// The guide's Markdown as HTML: GitHub's tables and bare addresses as links;
// any raw HTML in it is left out (cmark-gfm's safe mode, its default). Each
// second-level heading gets an id for the page's contents, and the guide's
// own first heading moves down a level under the page's.
function guideHtml(cmark, markdown) {
  const html = execFileSync(cmark, ['-e', 'table', '-e', 'autolink', '--to', 'html', markdown],
    { encoding: 'utf8', maxBuffer: 16 << 20 });
  const headings = [];
  const body = html
    .replace(/<h1>([\s\S]*?)<\/h1>/, '<h2 id="guide">$1</h2>')
    .replace(/<h2>([\s\S]*?)<\/h2>/g, (match, title) => {
      const id = 'guide-' + title.replace(/<[^>]*>|&[a-z]+;/g, '').toLowerCase()
        .replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
      headings.push({ id, title });
      return '<h3 id="' + id + '">' + title + '</h3>';
    });
  return { body, headings };
}

// One of the story's sheets, its source lines as the page layout reads
// them: "<" ends a line (a lone "<" an empty one), "/word/" stands out. The
// first line is the sheet's title.
export function sheetLines(lines) {
  return lines.join('').split('<').map((line) => line.trim()).filter(Boolean);
}

function sheetLine(line) {
  return escaped(line).replace(/\/([^/]*)\//g, '<strong class="code-word">$1</strong>');
}

function sheet(id, lines, note) {
  const [title, ...rest] = sheetLines(lines);
  return '<article class="sheet" id="' + id + '" aria-labelledby="' + id + '-title">\n'
    + '<h3 id="' + id + '-title">' + sheetLine(title) + '</h3>\n'
    + (note ? '<p class="sheet-note">' + note + '</p>\n' : '')
    + '<ul class="sheet-lines">\n' + rest.map((line) => '<li>' + sheetLine(line) + '</li>').join('\n')
    + '\n</ul>\n</article>';
}

// The blank worksheet of the encoding activity: what the message must say,
// its template with the code words left blank, and room for a message of
// the reader's own.
function cipherWorksheet(encode) {
  let blank = 0;
  const template = escaped(encode.template.join(' ')).replace(/\[CW(\d)\]/g, (match, n) => {
    blank += 1;
    const width = (encode.blanks[Number(n) - 1] || '__________').length;
    return '<span class="blank" style="--letters: ' + width + '" aria-label="blank ' + blank + '"></span>';
  });
  const lines = Array.from({ length: 6 }, () => '<li class="writing-line"></li>').join('\n');
  return '<article class="sheet" id="sheet-cipher" aria-labelledby="sheet-cipher-title">\n'
    + '<h3 id="sheet-cipher-title">Writing in code: a worksheet</h3>\n'
    + '<p class="sheet-name">Name: <span class="blank" style="--letters: 16"></span></p>\n'
    + '<p>' + escaped(encode.introduction.join(' ')) + '</p>\n'
    + '<p>Fill in each blank with a code word from the code book.</p>\n'
    + '<p class="template">' + template + '</p>\n'
    + '<h4>Now write a message of your own</h4>\n'
    + '<p>Write what your message must say in plain words, then write it again with code words.</p>\n'
    + '<p class="sheet-label">In plain words:</p>\n<ol class="writing" aria-label="Lines to write on">\n'
    + lines + '\n</ol>\n<p class="sheet-label">In code:</p>\n<ol class="writing" aria-label="Lines to write on">\n'
    + lines + '\n</ol>\n</article>';
}

// The map's parts, one figure each, its title as its caption, and the map
// in words after them, folded until it is opened.
function mapFigures(parts, words) {
  return parts.map(({ id, title, svg }) => '<figure class="map-part" aria-labelledby="' + id + '-caption">\n'
    + '<figcaption id="' + id + '-caption">' + escaped(title) + '</figcaption>\n'
    + '<div class="map-scroll" tabindex="0" role="group" aria-labelledby="' + id + '-caption">' + svg
    + '</div>\n</figure>').join('\n')
    + '\n<details class="map-in-words">\n<summary>The map in words</summary>\n' + words + '\n</details>';
}

// The sections of the page (its contents, the guide, the map, the pages to
// print), with `back` the address of the magazine; `dot` draws the map's
// parts (`mapParts`, storycheck's --map-parts) and `map` (its --map) gives
// the map in words.
export function teachersSections({ cmark, markdown, sheets, back, dot, mapParts: partsFile, map }) {
  const guide = guideHtml(cmark, markdown);
  const parts = mapParts(dot, partsFile);
  const text = JSON.parse(fs.readFileSync(sheets, 'utf8'));
  const contents = guide.headings.map(({ id, title }) => '<li><a href="#' + id + '">' + title + '</a></li>');
  return `<a class="skip-link" href="${back}">Back to the magazine</a>
<header class="teachers-header">
<p class="teachers-kicker">Quillory</p>
<h1 id="teachers-title">For parents and teachers</h1>
<p>Lanternway, the story in this issue of Quillory, is a branching story about the Underground Railroad in
1850 for readers of 9 to 12. Here are the teachers' guide to it, the map of every page and answer in the
story, and pages to print for the classroom.</p>
<nav aria-label="On this page"><ul>
<li><a href="#guide">The teachers' guide</a><ul>
${contents.join('\n')}
</ul></li>
<li><a href="#map">The map of the story</a></li>
<li><a href="#print">Pages to print</a></li>
</ul></nav>
</header>
<section class="guide" aria-labelledby="guide">
${guide.body}
</section>
<section class="map" aria-labelledby="map">
<h2 id="map">The map of the story</h2>
<p>Every page of the story and every answer, drawn from the story itself in ${parts.length} parts, one to a
printed page. Each page is a box with its number and its first words (and, where the reader chooses, the
question); each arrow carries the answers that take it. Page 1 is the green house; the code book and the
train schedule are yellow, like the activities (the rounded boxes: decoding and encoding messages, the
walks through the forest); the "What really happened" pages that end each way are blue with a double
border. An arrow that leaves a part ends at a note naming the page and the part it goes on in.</p>
${mapFigures(parts, mapInWords(map))}
</section>
<section class="print" aria-labelledby="print">
<h2 id="print">Pages to print</h2>
<p class="screen-only">The story's own sheets, word for word as the reader sees them, and a worksheet for
writing a message in code. Print this page (each sheet starts a new sheet of paper) and keep the ones
you need.</p>
${sheet('sheet-code-book-1', text.codeBook[0], 'Page 1 of 2')}
${sheet('sheet-code-book-2', text.codeBook[1], 'Page 2 of 2')}
${sheet('sheet-train-schedule', text.trainSchedule)}
${cipherWorksheet(text.encode)}
</section>
<footer class="teachers-footer"><a href="${back}">Back to the magazine</a></footer>`;
}

// teachers.html, a page of its own for the site.
export function teachersDocument(sections, generator) {
  return `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quillory: for parents and teachers</title>
<meta name="description" content="The teachers' guide to Lanternway, the map of the story and pages to print.">
${generator}
<link rel="icon" type="image/png" href="icons/quillory-32.png">
<link rel="stylesheet" href="teachers.css">
</head>
<body class="teachers-page">
<main id="teachers" class="teachers" aria-labelledby="teachers-title">
${sections}
</main>
</body>
</html>
`;
}
