// Where the web game's start-up time goes: the files' fetch times, every performance mark the page
// and the game set (median of the runs, ms from navigation), and the Chrome trace's long tasks
// on the main thread (wasm compile, script, GL) of the last run.
//   node bench/web/profile.cjs <site> [runs] [trace.json]
'use strict';
const fs = require('fs');
const {GamePage} = require('../../tests/web/game_page.cjs');

const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function once(site, tracePath) {
  const game = await GamePage.open(site);
  try {
    const cdp = await game.context.newCDPSession(game.page);
    const events = [];
    if (tracePath) {
      cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
      await cdp.send('Tracing.start', {
        transferMode: 'ReportEvents',
        traceConfig: {includedCategories: ['devtools.timeline', 'v8', 'v8.wasm', 'disabled-by-default-v8.compile',
                                           'blink.user_timing', 'gpu', 'toplevel', 'gpu.angle', 'disabled-by-default-gpu.angle', 'gpu.service', 'disabled-by-default-gpu.service', 'disabled-by-default-gpu.decoder']},
      });
    }
    if (process.env.SKIP) await game.page.addInitScript((v) => { self.__skip = v; }, Number(process.env.SKIP));
    await game.page.addInitScript(() => {
      const orig = performance.mark.bind(performance);
      performance.mark = (n, o) => {
        const r = orig(n, o);
        if (n === 'robot-first-frame') requestAnimationFrame(() => orig('next animation frame'));
        return r;
      };
    });
    await game.load();
    await game.page.waitForFunction(() => performance.getEntriesByName('next animation frame').length > 0);
    const entries = await game.page.evaluate(() => {
      const out = {};
      for (const e of performance.getEntriesByType('resource'))
        out['fetch ' + e.name.split('/').pop()] = [e.startTime, e.responseEnd];
      for (const e of performance.getEntriesByType('mark')) out[e.name] = [e.startTime, e.startTime];
      for (const e of performance.getEntriesByType('measure')) out[e.name] = [e.startTime, e.startTime + e.duration];
      const nav = performance.getEntriesByType('navigation')[0];
      out['html response'] = [nav.requestStart, nav.responseEnd];
      out['DOMContentLoaded'] = [nav.domContentLoadedEventStart, nav.domContentLoadedEventEnd];
      return out;
    });
    if (tracePath) {
      const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
      await cdp.send('Tracing.end');
      await done;
      fs.writeFileSync(tracePath, JSON.stringify({traceEvents: events}));
      entries.trace = events;
    }
    return entries;
  } finally {
    await game.close();
  }
}

function longTasks(events) {
  // Complete events on the renderer's main thread longer than 3 ms, by name.
  const main = events.find((e) => e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain');
  if (!main) return [];
  const nav = events.find((e) => e.name === 'navigationStart' && e.pid === main.pid);
  const t0 = nav ? nav.ts : 0;
  return events
      .filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === 'X' && e.dur > 3000)
      .map((e) => ({name: e.name, at: (e.ts - t0) / 1000, ms: e.dur / 1000,
                    detail: e.args && e.args.data ? (e.args.data.url || e.args.data.functionName || '') : ''}))
      .sort((a, b) => a.at - b.at);
}

(async () => {
  const [site, runsArg, tracePath] = process.argv.slice(2);
  const runs = Number(runsArg || 5);
  const all = [];
  for (let i = 0; i < runs; ++i) all.push(await once(site, i === runs - 1 ? tracePath : undefined));
  const names = Object.keys(all[0]).filter((n) => n !== 'trace');
  const rows = names.map((n) => ({n, from: median(all.map((a) => (a[n] || [NaN])[0])),
                                   to: median(all.map((a) => (a[n] || [NaN, NaN])[1]))}))
      .sort((a, b) => a.from - b.from);
  console.log(`median of ${runs} runs, ms from navigation`);
  for (const r of rows)
    console.log(`${r.n.padEnd(34)}${r.from.toFixed(1).padStart(9)}${r.to.toFixed(1).padStart(9)}` +
                `${(r.to - r.from).toFixed(1).padStart(9)}`);
  if (tracePath) {
    console.log(`\nlong main-thread tasks of the last run (trace in ${tracePath}):`);
    for (const t of longTasks(all[runs - 1].trace))
      console.log(`${t.at.toFixed(1).padStart(9)} ${t.ms.toFixed(1).padStart(8)} ms  ${t.name} ${t.detail}`);
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
