// Runs tolvane-convert's own main for the page, away from its thread, over an
// in-memory folder: the page writes the chosen files into it, then runs
// commands there, each taking back its exit status, what it printed and the
// file it wrote.
'use strict';
importScripts('tolvane-convert.js');

const folder = '/files';
let converter = null;
let printed = [];
let told = [];

// A module that has aborted (out of memory, say) cannot be trusted again,
// and a fresh one is made for the next command.
async function ready() {
  if (!converter) {
    converter = await TolvaneConvert({
      noInitialRun: true,
      preRun: [module => module.FS.init(() => null, byte => printed.push(byte), byte => told.push(byte))],
    });
    converter.FS.mkdir(folder);
    converter.FS.chdir(folder);
  }
  return converter;
}

function text(bytes) {
  return new TextDecoder().decode(new Uint8Array(bytes));
}

function clearFolder(FS) {
  for (const name of FS.readdir(folder)) {
    if (name !== '.' && name !== '..') FS.unlink(folder + '/' + name);
  }
}

async function writeFiles(files) {
  const FS = (await ready()).FS;
  clearFolder(FS);
  for (const file of files) FS.writeFile(folder + '/' + file.name, new Uint8Array(file.bytes));
  return {};
}

async function run(args, output) {
  const module = await ready();
  printed = [];
  told = [];
  const started = performance.now();
  let status;
  try {
    status = module.callMain(args);
    module._fflush(0);
  } catch (fault) {
    converter = null;
    const why = String(fault && fault.message || fault);
    return {status: null, stdout: text(printed), stderr: text(told), aborted: /memory|OOM/.test(why) ?
      'the conversion ran out of memory' : 'the conversion stopped: ' + why};
  }
  const milliseconds = performance.now() - started;
  let bytes = null;
  if (output && module.FS.analyzePath(folder + '/' + output).exists) {
    bytes = module.FS.readFile(folder + '/' + output);
    module.FS.unlink(folder + '/' + output);
  }
  return {status, stdout: text(printed), stderr: text(told), bytes, milliseconds, memoryBytes: module.HEAP8.length};
}

onmessage = async event => {
  const {id, request} = event.data;
  let answer;
  try {
    if (request.kind === 'files') answer = await writeFiles(request.files);
    else if (request.kind === 'run') answer = await run(request.args, request.output);
    else answer = (await ready(), {});
  } catch (fault) {
    converter = null;
    answer = {status: null, stdout: '', stderr: '', aborted: 'the conversion stopped: ' + fault};
  }
  const transfer = answer.bytes ? [answer.bytes.buffer] : [];
  postMessage({id, answer}, transfer);
};
