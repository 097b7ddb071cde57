// Plays a scenario file (docs/scenario.md) in the browser page, by touch: `tap PATH` touches the point
// the headless runner would, `drag ITEM PATH` slides a finger from the panel icon to the target, `wait`
// and `tick` wait as long on the browser's clock, `ads close` touches the ad's X, and `expect` waits
// (a step at most) for the query hook to give the value, since the page's clock is not the
// scenario's. Commands that only the headless runner has (keys, focus, network, screenshots) are
// refused, so that a file played here is one that a player's fingers could play.
import fs from "node:fs";

const FRAME_MS = 1000 / 30;

// The words of a line as the scenario runner reads them: "#" outside quotes ends the line.
function stripComment(line) {
  let quoted = false;
  for (let i = 0; i < line.length; i++) {
    if (line[i] === '"') quoted = !quoted;
    else if (line[i] === "#" && !quoted) return line.slice(0, i);
  }
  return line;
}

// `game` gives: query(line), expectQuery(line, value), tapClip(path), tapPoint(stagePoint),
// drag(fromPath, toPath), closeAd(), sleep(ms). A part of the file can be played: from the first line
// that reads `from` to the first one after it that reads `to`, which is not played (either may be left
// out); a `from` or `to` that the file does not hold is an error, so that an edit of the file that
// moves them is not played past in silence. Returns the number of lines played.
export async function playScenario(file, game, { from, to } = {}) {
  const lines = fs.readFileSync(file, "utf8").split("\n");
  const numberOf = (want, after) => {
    const at = lines.findIndex((text, i) => i >= after && stripComment(text).trim() === want);
    if (at < 0) throw new Error(`${file}: no line "${want}"${after ? ` after line ${after}` : ""}`);
    return at + 1;
  };
  const first = from ? numberOf(from, 0) : 1;
  const last = to ? numberOf(to, first) - 1 : lines.length;
  let played = 0;
  for (let number = first; number <= last; number++) {
    const line = stripComment(lines[number - 1]).trim();
    if (!line) continue;
    played++;
    const words = line.split(/\s+/);
    const where = `${file}:${number}`;
    switch (words[0]) {
      case "wait":
        await game.sleep(Number(words[1]));
        break;
      case "tick":
        await game.sleep(FRAME_MS * Number(words[1] || 1));
        break;
      case "tap":
        if (words.length === 3) await game.tapPoint({ x: Number(words[1]), y: Number(words[2]) });
        else await game.tapClip(words[1]);
        break;
      case "drag":
        await game.drag(`@panel/md${words[1]}`, words[2]);
        break;
      case "ads":
        if (words[1] !== "close") throw new Error(`${where}: only "ads close" can be played by touch`);
        await game.closeAd();
        break;
      case "expect": {
        const at = line.indexOf(" = ");
        if (at < 0) throw new Error(`${where}: expect QUERY = VALUE`);
        await game.expectQuery(line.slice("expect ".length, at).trim(), line.slice(at + 3).trim(), where);
        break;
      }
      case "print":
        console.log(`  ${line.slice("print ".length)} = ${await game.query(line.slice("print ".length))}`);
        break;
      default:
        throw new Error(`${where}: "${words[0]}" cannot be played by touch in the browser`);
    }
  }
  return played;
}
