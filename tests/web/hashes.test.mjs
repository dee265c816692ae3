// The same rolls on the desktop and in the browser: the command line built for node (the
// browser build's code, its C library and its Bullet) rolls a table of throws and whole games
// of the computer, and each ends exactly where the desktop's does, to the last bit of the world.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { root } from './browser.mjs';

const desktop = process.env.VELLARY_DESKTOP || path.join(root, 'build/vellary');
const web = process.env.VELLARY_NODE_CLI ||
  path.join(root, 'build-web/.work/node/src/web/vellary.js');
const node = path.join(root, 'scripts/web-node');

function both(args) {
  assert.ok(fs.existsSync(desktop), `no desktop build at ${desktop} (scripts/build)`);
  assert.ok(fs.existsSync(web), `no node build at ${web} (scripts/web --node)`);
  const a = JSON.parse(execFileSync(desktop, args, { encoding: 'utf8' }));
  const b = JSON.parse(execFileSync(node, [web, ...args], { encoding: 'utf8' }));
  return [a, b];
}

// Throws across the lane: with and without wind, off the head pin to either side, soft and
// hard, into the gutter, and a second ball at what the first one left.
const throws = [
  ['0.5', '0.5', '0.8'], ['0.5', '0.52', '1'], ['0.3', '0.62', '0.75'], ['0.7', '0.38', '0.9'],
  ['0.1', '0.8', '0.6'], ['0.9', '0.2', '0.95'], ['0.5', '0.05', '0.5'], ['0.62', '0.45', '0.4'],
];

test('each throw of the table ends on the same state in node as on the desktop', () => {
  for (const [spin, direction, power] of throws) {
    for (const second of [false, true]) {
      const args = ['sim', '--spin', spin, '--direction', direction, '--power', power, '--json'];
      if (second) args.push('--second-roll');
      const [a, b] = both(args);
      const roll = `spin ${spin} direction ${direction} power ${power}${second ? ' second' : ''}`;
      assert.equal(b.state_hash, a.state_hash, roll);
      assert.deepEqual(b, a, roll);
    }
  }
});

test('whole games of the computer score the same in node as on the desktop', () => {
  const [a, b] = both(['sim', '--computer', '3', '--games', '4', '--seed', '7', '--threads', '1',
    '--json']);
  assert.deepEqual(b, a);
});
