// The page's form stands for one tolvane-convert command line; the command
// itself, compiled to WebAssembly, runs it in a worker (worker.js).
'use strict';

const program = 'tolvane-convert';
// The extension each written format gives a derived name.
const extensions = {mif: 'mif', coe: 'coe', mem: 'mem', memb: 'memb', hex: 'hex', bin: 'bin', v: 'v', vhd: 'vhd',
                     h: 'h', bmp: 'bmp', png: 'png'};
const valued = ['glyph', 'layout', 'chars', 'charset', 'size', 'name', 'byte-order', 'sheet-width'];
const switches = ['annotate', 'reverse-bits', 'fatal-warnings', 'raw', 'strict'];
// What the read-back of a memory file to a picture takes of the form: the words' shape.
const shape = ['glyph', 'layout', 'byte-order', 'sheet-width'];
// Canvases are drawn up to this height each, well within what a browser draws.
const tileHeight = 4096;

const $ = selector => document.querySelector(selector);
let chosen = [];
let worker = null;
let pending = new Map();
let lastId = 0;
let downloadUrl = null;

function startWorker() {
  worker = new Worker('worker.js');
  worker.onmessage = event => {
    const {id, answer} = event.data;
    pending.get(id)(answer);
    pending.delete(id);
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
// with the format's extension in place of its own.
function derivedName(format) {
  let base = chosen[0].name.replace(/\.gz$/i, '');
  const dot = base.lastIndexOf('.');
  if (dot > 0) base = base.slice(0, dot);
  return base + '.' + extensions[format || 'mif'];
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
  for (const name of switches) if (field(name).checked) args.push('--' + name);
  const output = chosen.length && !check ? derivedName(format) : null;
  if (output) args.push('-o', output);
  const names = chosen.map(file => file.name);
  if (names.some(name => name.startsWith('-'))) args.push('--');
  args.push(...names);
  return {args, output, format: format || 'mif', check};
}

function showCommand() {
  $('#command').textContent = [program, ...commandArgs().args].map(quote).join(' ');
}

function addMessage(text, kind) {
  const line = document.createElement('p');
  line.className = kind;
  line.textContent = text;
  $('#messages').append(line);
}

function showMessages(result) {
  const lines = (result.stderr + result.stdout).split('\n').filter(line => line !== '');
  for (const line of result.stderr.split('\n').filter(line => line !== '')) {
    addMessage(line, / warning: /.test(line) ? 'warning' : 'error');
  }
  for (const line of result.stdout.split('\n').filter(line => line !== '')) addMessage(line, 'printed');
  if (result.aborted) addMessage(result.aborted, 'error');
  return lines;
}

async function chooseFiles(list) {
  const names = new Set();
  const files = [];
  for (const file of list) {
    if (names.has(file.name)) {
      $('#chosen').textContent = `Two files are named ${file.name}: a command line takes each name once.`;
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
  $('#output').textContent = '';
  $('#download-row').textContent = '';
  $('#preview').textContent = '';
  $('#preview').removeAttribute('data-command');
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

// Reads a memory file back to a picture with the form's shape of words; where
// the command says the file looks written in another shape, in that one.
async function readBack(memoryName, bytes) {
  await ask({kind: 'files', files: [{name: memoryName, bytes: bytes.slice().buffer}]});
  const base = [];
  for (const name of shape) {
    const given = value(name);
    if (given && (name !== 'byte-order' || memoryName.endsWith('.bin'))) base.push(`--${name}=${given}`);
  }
  if (field('reverse-bits').checked) base.push('--reverse-bits');
  let args = [...base, '-o', 'preview.png', memoryName];
  let result = await ask({kind: 'run', args, output: 'preview.png'});
  const hinted = /written with (--glyph=\d+x\d+) (--layout=\w+)\?/.exec(result.stderr);
  if (hinted && !value('glyph')) {
    args = [...base.filter(arg => !arg.startsWith('--layout=')), hinted[1], hinted[2], '-o', 'preview.png', memoryName];
    result = await ask({kind: 'run', args, output: 'preview.png'});
  }
  return {result, args};
}

// The preview's picture, the PNG the command drew, in canvases of at most
// tileHeight rows each, drawn as they come into view.
async function showPreview(png, glyph) {
  const bitmap = await createImageBitmap(new Blob([png], {type: 'image/png'}));
  const preview = $('#preview');
  preview.textContent = '';
  const zoom = Number($('#zoom').value);
  const observer = new IntersectionObserver(entries => {
    for (const entry of entries) {
      const canvas = entry.target;
      if (!entry.isIntersecting || canvas.dataset.drawn) continue;
      const top = Number(canvas.dataset.top);
      const rows = Number(canvas.dataset.rows);
      canvas.width = bitmap.width * zoom;
      canvas.height = rows * zoom;
      const context = canvas.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.drawImage(bitmap, 0, top, bitmap.width, rows, 0, 0, canvas.width, canvas.height);
      canvas.dataset.drawn = '1';
    }
  }, {root: null, rootMargin: '2000px'});
  for (let top = 0; top < bitmap.height; top += tileHeight) {
    const canvas = document.createElement('canvas');
    const rows = Math.min(tileHeight, bitmap.height - top);
    canvas.dataset.top = top;
    canvas.dataset.rows = rows;
    canvas.style.width = bitmap.width * zoom + 'px';
    canvas.style.height = rows * zoom + 'px';
    canvas.addEventListener('mousemove', event => {
      const x = Math.floor(event.offsetX / zoom);
      const y = top + Math.floor(event.offsetY / zoom);
      const perRow = Math.max(1, Math.floor(bitmap.width / glyph.width));
      const number = Math.floor(y / glyph.height) * perRow + Math.floor(x / glyph.width);
      const code = glyph.codes && glyph.codes[number];
      $('#glyph-info').textContent = `glyph ${number}` + (code ? `: ${code}` : '');
    });
    preview.append(canvas);
    observer.observe(canvas);
  }
  preview.dataset.width = bitmap.width;
  preview.dataset.height = bitmap.height;
}

// The glyph's size that the read-back drew in, and the codes that an
// annotated output names its glyphs by.
function glyphOf(args, outputText) {
  const given = args.find(arg => arg.startsWith('--glyph='));
  const [width, height] = given ? given.slice(8).split('x').map(Number) : [16, 16];
  const codes = {};
  for (const match of outputText.matchAll(/glyph (\d+): (0x[0-9A-Fa-f]+(?: [^\n]*)?)/g)) codes[match[1]] = match[2];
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
  $('#convert').disabled = true;
  $('#state').textContent = 'Converting…';
  clearResult();
  try {
    const {args, output, format, check} = commandArgs();
    await ask({kind: 'files', files: chosen.map(file => ({name: file.name, bytes: file.bytes.slice(0)}))});
    const result = await ask({kind: 'run', args, output});
    showMessages(result);
    $('#messages').dataset.status = result.status === null ? 'aborted' : result.status;
    if (result.status === 0 && !check) {
      if (!result.bytes) {
        addMessage('The command wrote no output.', 'error');
      } else {
        offerDownload(output, result.bytes);
        showFirstLines(result.bytes, format);
        $('#state').textContent = `Converted in ${Math.round(result.milliseconds)} ms.`;
        await preview(args, output, format, result.bytes);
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
  let readArgs = null;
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
    const {result, args: used} = await readBack(memoryName, memory);
    if (result.status !== 0 || !result.bytes) {
      addMessage('No preview: ' + (result.aborted || result.stderr.trim()), 'warning');
      return;
    }
    png = result.bytes;
    readArgs = used;
    $('#preview').dataset.command = [program, ...used].map(quote).join(' ');
  }
  const text = format === 'bin' || format === 'bmp' || format === 'png' ? '' : new TextDecoder().decode(bytes);
  await showPreview(png, glyphOf(readArgs || args, text));
}

function setUp() {
  startWorker();
  ask({kind: 'ready'}).then(() => {
    $('#convert').disabled = false;
    $('#state').textContent = 'Ready.';
    document.body.dataset.ready = '1';
    document.body.dataset.readyMs = Math.round(performance.now());
  });
  $('#files').addEventListener('change', event => chooseFiles(event.target.files));
  $('#form').addEventListener('input', showCommand);
  $('#form').addEventListener('change', showCommand);
  $('#form').addEventListener('submit', convert);
  $('#copy').addEventListener('click', () => navigator.clipboard.writeText($('#command').textContent));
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
