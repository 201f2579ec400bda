// The page's form stands for one tolvane-convert command line; the command
// itself, compiled to WebAssembly, runs it in a worker (worker.js).
'use strict';

const program = 'tolvane-convert';
// The extension each written format gives a derived name.
const extensions = {mif: 'mif', coe: 'coe', mem: 'mem', memb: 'memb', hex: 'hex', bin: 'bin', v: 'v', vhd: 'vhd',
                     h: 'h', bmp: 'bmp', png: 'png'};
const valued = ['glyph', 'layout', 'chars', 'charset', 'size', 'face', 'name', 'addressing', 'byte-order'];
const switches = ['annotate', 'reverse-bits', 'fatal-warnings', 'raw', 'strict'];
// Formats that draw a picture, where --sheet-width applies; for the others it
// shapes the preview alone.
const pictures = ['bmp', 'png'];
// What the read-back of a file that records no glyphs (hex, bin) takes of the form: the words' shape.
const shape = ['glyph', 'layout', 'addressing', 'byte-order'];
// Canvases are drawn up to this height each, well within what a browser draws.
const tileHeight = 4096;

const $ = selector => document.querySelector(selector);
let chosen = [];
let worker = null;
const pending = new Map();
let lastId = 0;
let downloadUrl = null;
// The preview's glyph and glyphs a row, for its numbers.
let numbered = null;

function startWorker() {
  worker = new Worker('worker.js');
  worker.onmessage = event => {
    const {id, answer} = event.data;
    pending.get(id)(answer);
    pending.delete(id);
  };
  // A worker that fails outright answers what it was asked with that, and another takes its place.
  worker.onerror = event => {
    event.preventDefault();
    const why = 'the converter stopped: ' + (event.message || 'its worker failed');
    for (const answer of pending.values()) answer({status: null, stdout: '', stderr: '', aborted: why});
    pending.clear();
    worker.terminate();
    startWorker();
  };
}

function ask(request, transfer) {
  return new Promise(resolve => {
    const id = ++lastId;
    pending.set(id, resolve);
    worker.postMessage({id, request}, transfer || []);
  });
}

// POSIX shell quoting: a word of safe characters as it is, any other in single quotes.
function quote(word) {
  if (/^[A-Za-z0-9_@%+=:,./-]+$/.test(word)) return word;
  return "'" + word.replace(/'/g, "'\\''") + "'";
}

function field(name) {
  return document.querySelector(`#form [name="${name}"]`);
}

function value(name) {
  return field(name).value.trim();
}

// The derived name, as the command gives it: the first input's, less a .gz,
// with the format's extension in place of its own, which is what follows the
// last dot that no folder separator or drive colon follows.
function derivedName(format) {
  const base = chosen[0].name.replace(/\.gz$/i, '');
  const dot = base.search(/\.[^.:\\/]*$/);
  return (dot >= 0 ? base.slice(0, dot) : base) + '.' + extensions[format || 'mif'];
}

// The command's arguments for the form, those of options first, then -o, then the files.
function commandArgs() {
  const args = [];
  const check = field('check').checked;
  if (check) args.push('--check');
  const format = value('format');
  if (format && !check) args.push('-f', format);
  for (const name of valued) {
    const given = value(name);
    if (given) args.push(`--${name}=${given}`);
  }
  if (value('sheet-width') && pictures.includes(format) && !check) args.push(`--sheet-width=${value('sheet-width')}`);
  for (const name of switches) if (field(name).checked) args.push('--' + name);
  const output = chosen.length && !check ? derivedName(format) : null;
  if (output) args.push('-o', output);
  const names = chosen.map(file => file.name);
  if (names.some(name => name.startsWith('-'))) args.push('--');
  args.push(...names);
  return {args, output, format: format || 'mif', check};
}

// Where the browser gives no clipboard, the command is selected for the user's own copy.
async function copyCommand() {
  try {
    await navigator.clipboard.writeText($('#command').textContent);
    $('#copied').textContent = 'Copied.';
  } catch (fault) {
    const range = document.createRange();
    range.selectNodeContents($('#command'));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
    $('#copied').textContent = 'Selected: press Ctrl+C to copy.';
  }
}

function showCommand() {
  $('#command').textContent = [program, ...commandArgs().args].map(quote).join(' ');
  $('#copied').textContent = '';
}

function addMessage(text, kind) {
  const line = document.createElement('p');
  line.className = kind;
  line.textContent = text;
  $('#messages').append(line);
}

function showMessages(result) {
  for (const line of result.stderr.split('\n').filter(line => line !== '')) {
    addMessage(line, / warning: /.test(line) ? 'warning' : 'error');
  }
  for (const line of result.stdout.split('\n').filter(line => line !== '')) addMessage(line, 'printed');
  if (result.aborted) addMessage(result.aborted, 'error');
}

async function chooseFiles(list) {
  const names = new Set();
  const files = [];
  for (const file of list) {
    if (names.has(file.name)) {
      chosen = [];
      $('#chosen').textContent = `Two files are named ${file.name}: a command line takes each name once.`;
      showCommand();
      return;
    }
    names.add(file.name);
    files.push({name: file.name, bytes: await file.arrayBuffer()});
  }
  chosen = files;
  $('#chosen').textContent = files.length ? 'Chosen: ' + files.map(file => file.name).join(', ') : '';
  showCommand();
}

function clearResult() {
  $('#messages').textContent = '';
  $('#messages').removeAttribute('data-done');
  $('#messages').removeAttribute('data-memory-bytes');
  $('#output').textContent = '';
  $('#download-row').textContent = '';
  $('#preview').textContent = '';
  $('#preview').removeAttribute('data-command');
  numbered = null;
  $('#glyph-info').textContent = '';
  if (downloadUrl) URL.revokeObjectURL(downloadUrl);
  downloadUrl = null;
}

function offerDownload(name, bytes) {
  downloadUrl = URL.createObjectURL(new Blob([bytes]));
  const link = document.createElement('a');
  link.id = 'download';
  link.href = downloadUrl;
  link.download = name;
  link.textContent = 'Download ' + name;
  $('#download-row').append(link);
}

function showFirstLines(bytes, format) {
  if (format === 'bin' || format === 'bmp' || format === 'png') {
    $('#output').textContent = `${bytes.length} bytes of ${format === 'bin' ? 'raw binary' : 'a picture'}`;
    return;
  }
  const head = new TextDecoder().decode(bytes.subarray(0, 4096)).split('\n').slice(0, 40);
  $('#output').textContent = head.join('\n');
}

// Reads a memory file back to a picture. A file with comments records its
// glyphs and reads back as it is; hex and bin take the form's shape of words,
// or the one the command says the file looks written in.
async function readBack(memoryName, bytes, format) {
  await ask({kind: 'files', files: [{name: memoryName, bytes: bytes.slice().buffer}]});
  const base = value('sheet-width') ? [`--sheet-width=${value('sheet-width')}`] : [];
  if (format === 'hex' || format === 'bin') {
    for (const name of shape) {
      const given = value(name);
      if (given) base.push(`--${name}=${given}`);
    }
    if (field('reverse-bits').checked) base.push('--reverse-bits');
  }
  let args = [...base, '-o', 'preview.png', memoryName];
  let result = await ask({kind: 'run', args, output: 'preview.png'});
  const hinted = /written with (--glyph=\d+x\d+) (--layout=\w+)\?/.exec(result.stderr);
  if (hinted && !value('glyph')) {
    args = [...base.filter(arg => !arg.startsWith('--layout=')), hinted[1], hinted[2], '-o', 'preview.png', memoryName];
    result = await ask({kind: 'run', args, output: 'preview.png'});
  }
  return {result, args};
}

// The rows of a one-bit greyscale PNG, as the command writes them, unfiltered:
// {width, height, stride, rows}; null for any other kind. Decoded here, since
// a browser decodes no picture as tall as a sheet of all Unifont's glyphs.
async function decodeSheet(png) {
  const view = new DataView(png.buffer, png.byteOffset, png.byteLength);
  const chunks = [];
  let width = 0, height = 0;
  for (let at = 8; at + 8 <= png.length;) {
    const length = view.getUint32(at);
    const type = String.fromCharCode(...png.subarray(at + 4, at + 8));
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = view.getUint32(at + 8);
      height = view.getUint32(at + 12);
      // bit depth 1, greyscale, no interlacing
      if (data[8] !== 1 || data[9] !== 0 || data[12] !== 0) return null;
    } else if (type === 'IDAT') {
      chunks.push(data);
    }
    at += 12 + length;
  }
  const inflated = new Uint8Array(await new Response(
    new Blob(chunks).stream().pipeThrough(new DecompressionStream('deflate'))).arrayBuffer());
  const stride = Math.ceil(width / 8);
  const rows = new Uint8Array(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = inflated[y * (stride + 1)];
    const source = inflated.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = rows.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : new Uint8Array(stride);
    for (let x = 0; x < stride; x++) {
      const left = x > 0 ? row[x - 1] : 0;
      const up = above[x];
      const corner = x > 0 ? above[x - 1] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      row[x] = (source[x] + predicted) & 0xFF;
    }
  }
  return {width, height, stride, rows};
}

// Draws rows top to top + count of the sheet into `canvas`, a pixel a pixel:
// white where the bit is 1, black where it is 0.
function drawRows(canvas, sheet, top, count) {
  canvas.width = sheet.width;
  canvas.height = count;
  const context = canvas.getContext('2d');
  const image = context.createImageData(sheet.width, count);
  const pixels = new Uint32Array(image.data.buffer);
  for (let y = 0; y < count; y++) {
    const row = (top + y) * sheet.stride;
    for (let x = 0; x < sheet.width; x++) {
      const lit = sheet.rows[row + (x >> 3)] & (0x80 >> (x & 7));
      pixels[y * sheet.width + x] = lit ? 0xFFFFFFFF : 0xFF000000;
    }
  }
  context.putImageData(image, 0, 0);
}

// The preview's picture, the PNG the command drew, in canvases of at most
// tileHeight rows each, drawn as they come into view and enlarged by the
// zoom; beside each, the number of the first glyph of each row of glyphs,
// and above them all, each column's offset from it.
async function showPreview(png, glyph) {
  const sheet = await decodeSheet(png);
  if (!sheet) throw new Error('the picture is no sheet of the command\'s');
  const preview = $('#preview');
  preview.textContent = '';
  const perRow = Math.max(1, Math.floor(sheet.width / glyph.width));
  numbered = {glyph, perRow};
  const columns = document.createElement('div');
  columns.className = 'columns';
  preview.append(columns);
  const observer = new IntersectionObserver(entries => {
    for (const entry of entries) {
      const canvas = entry.target;
      if (!entry.isIntersecting || canvas.dataset.drawn) continue;
      drawRows(canvas, sheet, Number(canvas.dataset.top), Number(canvas.dataset.rows));
      canvas.dataset.drawn = '1';
      numberRows(canvas);
    }
  }, {root: preview, rootMargin: '4000px'});
  for (let top = 0; top < sheet.height; top += tileHeight) {
    const tile = document.createElement('div');
    tile.className = 'tile';
    const numbers = document.createElement('div');
    numbers.className = 'numbers';
    numbers.setAttribute('aria-hidden', 'true');
    const canvas = document.createElement('canvas');
    const rows = Math.min(tileHeight, sheet.height - top);
    canvas.dataset.top = top;
    canvas.dataset.rows = rows;
    canvas.width = sheet.width;
    canvas.height = rows;
    canvas.addEventListener('mousemove', event => {
      const zoom = Number($('#zoom').value);
      const x = Math.floor(event.offsetX / zoom);
      const y = top + Math.floor(event.offsetY / zoom);
      const number = Math.floor(y / glyph.height) * perRow + Math.floor(x / glyph.width);
      const code = glyph.codes[number];
      $('#glyph-info').textContent = `glyph ${number}` + (code ? `: ${code}` : '');
    });
    tile.append(numbers, canvas);
    preview.append(tile);
    observer.observe(canvas);
  }
  preview.dataset.width = sheet.width;
  preview.dataset.height = sheet.height;
  zoomPreview();
}

// Labels no closer than this many pixels, so that none overlaps the next.
const rowLabelPixels = 16;
const columnLabelPixels = 28;

function label(text, side, at) {
  const span = document.createElement('span');
  span.textContent = text;
  span.style[side] = at + 'px';
  return span;
}

// The numbers beside a drawn tile: each glyph row that starts within it, or
// every few where rows are too short at this zoom for a number each.
function numberRows(canvas) {
  const {glyph, perRow} = numbered;
  const zoom = Number($('#zoom').value);
  const top = Number(canvas.dataset.top), rows = Number(canvas.dataset.rows);
  const step = Math.ceil(rowLabelPixels / (glyph.height * zoom));
  const numbers = canvas.previousElementSibling;
  numbers.textContent = '';
  for (let row = Math.ceil(top / glyph.height); row * glyph.height < top + rows; row++) {
    if (row % step === 0) numbers.append(label(String(row * perRow), 'top', (row * glyph.height - top) * zoom));
  }
}

function numberColumns() {
  const {glyph, perRow} = numbered;
  const zoom = Number($('#zoom').value);
  const step = Math.ceil(columnLabelPixels / (glyph.width * zoom));
  const columns = $('#preview .columns');
  columns.textContent = '';
  for (let column = 0; column < perRow; column += step) {
    columns.append(label('+' + column, 'left', column * glyph.width * zoom));
  }
}

function zoomPreview() {
  const zoom = Number($('#zoom').value);
  for (const canvas of document.querySelectorAll('#preview canvas')) {
    canvas.style.width = canvas.width * zoom + 'px';
    canvas.style.height = Number(canvas.dataset.rows) * zoom + 'px';
    canvas.previousElementSibling.style.height = canvas.style.height;
    if (canvas.dataset.drawn) numberRows(canvas);
  }
  if (numbered && $('#preview .columns')) numberColumns();
}

// The glyph's size and the codes that a font's glyphs are named by, from the
// same glyphs written as an annotated $readmemh file: its record of the
// glyphs (none for the default 16x16) and its comments.
function glyphOf(labelsText) {
  const recorded = /^\/\/ glyphs: (\d+)x(\d+)/m.exec(labelsText);
  const [width, height] = recorded ? [Number(recorded[1]), Number(recorded[2])] : [16, 16];
  const codes = {};
  for (const match of labelsText.matchAll(/^\/\/ glyph (\d+): (0x[0-9A-Fa-f]+(?: [^\n]*)?)$/gm)) {
    codes[match[1]] = match[2];
  }
  return {width, height, codes};
}

async function convert(event) {
  event.preventDefault();
  if (!chosen.length) {
    clearResult();
    addMessage('Choose a picture, a font or a memory file first.', 'error');
    $('#messages').dataset.done = '1';
    return;
  }
  const pressed = performance.now();
  $('#convert').disabled = true;
  $('#state').textContent = 'Converting…';
  clearResult();
  try {
    const {args, output, format, check} = commandArgs();
    await ask({kind: 'files', files: chosen.map(file => ({name: file.name, bytes: file.bytes.slice(0)}))});
    const result = await ask({kind: 'run', args, output});
    showMessages(result);
    $('#messages').dataset.status = result.status === null ? 'aborted' : result.status;
    if (result.memoryBytes) $('#messages').dataset.memoryBytes = result.memoryBytes;
    if (result.status === 0 && !check) {
      if (!result.bytes) {
        addMessage('The command wrote no output.', 'error');
      } else {
        offerDownload(output, result.bytes);
        showFirstLines(result.bytes, format);
        // How long the command ran, and how long from the press to the download offered.
        $('#messages').dataset.convertedMs = result.milliseconds.toFixed(1);
        $('#messages').dataset.answeredMs = (performance.now() - pressed).toFixed(1);
        $('#state').textContent = `Converted in ${Math.round(result.milliseconds)} ms.`;
        try {
          await preview(args, output, format, result.bytes);
        } catch (fault) {
          addMessage('No preview: ' + fault, 'warning');
        }
      }
    } else {
      $('#state').textContent = result.status === 0 ? 'Checked: no problems.' : 'Not converted.';
    }
  } finally {
    $('#messages').dataset.done = '1';
    $('#convert').disabled = false;
  }
}

async function preview(args, output, format, bytes) {
  let png = null;
  if (format === 'png') {
    png = bytes;
  } else {
    let memoryName = output;
    let memory = bytes;
    if (format === 'v' || format === 'vhd' || format === 'h') {
      // The same glyphs written as a memory file, which reads back.
      memoryName = output.replace(/\.[^.]*$/, '') + '.preview.mif';
      const asMemory = args.filter(arg => !arg.startsWith('--name='));
      const at = asMemory.indexOf(format);
      asMemory.splice(at - 1, 2);
      asMemory[asMemory.indexOf('-o') + 1] = memoryName;
      await ask({kind: 'files', files: chosen.map(file => ({name: file.name, bytes: file.bytes.slice(0)}))});
      const written = await ask({kind: 'run', args: asMemory, output: memoryName});
      if (written.status !== 0 || !written.bytes) return;
      memory = written.bytes;
    }
    const {result, args: used} = await readBack(memoryName, memory, format);
    if (result.status !== 0 || !result.bytes) {
      addMessage('No preview: ' + (result.aborted || result.stderr.trim()), 'warning');
      return;
    }
    png = result.bytes;
    $('#preview').dataset.command = [program, ...used].map(quote).join(' ');
  }
  await showPreview(png, glyphOf(await labels(args, format)));
}

// The comments of the same glyphs written as an annotated $readmemh file,
// which name a font's glyphs by their codes. Where the output is no Intel HEX
// or binary file, its addressing and byte order are an input's, which this
// reading needs too.
async function labels(args, format) {
  const outputs = format === 'hex' || format === 'bin' ? '|addressing|byte-order' : '';
  const dropped = new RegExp(`^--(name|sheet-width${outputs})=`);
  const annotated = args.filter(arg => !dropped.test(arg) && arg !== '--annotate');
  const formatAt = annotated.indexOf('-f');
  if (formatAt >= 0) annotated.splice(formatAt, 2);
  annotated[annotated.indexOf('-o') + 1] = 'labels.mem';
  annotated.unshift('-f', 'mem', '--annotate');
  await ask({kind: 'files', files: chosen.map(file => ({name: file.name, bytes: file.bytes.slice(0)}))});
  const written = await ask({kind: 'run', args: annotated, output: 'labels.mem'});
  return written.status === 0 && written.bytes ? new TextDecoder().decode(written.bytes) : '';
}

function setUp() {
  startWorker();
  ask({kind: 'ready'}).then(() => {
    $('#convert').disabled = false;
    $('#state').textContent = 'Ready.';
    document.body.dataset.ready = '1';
    document.body.dataset.readyMs = Math.round(performance.now());
  });
  $('#zoom').addEventListener('change', zoomPreview);
  $('#files').addEventListener('change', event => chooseFiles(event.target.files));
  $('#form').addEventListener('input', showCommand);
  $('#form').addEventListener('change', showCommand);
  $('#form').addEventListener('submit', convert);
  $('#copy').addEventListener('click', copyCommand);
  const drop = $('#drop');
  drop.addEventListener('dragover', event => { event.preventDefault(); drop.classList.add('over'); });
  drop.addEventListener('dragleave', () => drop.classList.remove('over'));
  drop.addEventListener('drop', event => {
    event.preventDefault();
    drop.classList.remove('over');
    chooseFiles(event.dataTransfer.files);
  });
  showCommand();
}

setUp();
