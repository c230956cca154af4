// Serves the browser build's site on 127.0.0.1, compressed as a web server would (gzip for whoever accepts
// it), and prints its address. Used by `scripts/web --serve` and by the browser test.
//   node serve.mjs SITE_DIR [PORT]   (port 0: any free one)
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// Serves root until the returned server is closed; resolves once it listens, with its address.
export async function serveSite(root, port = 0) {
  const site = resolve(root);
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      const file = normalize(join(site, path.endsWith("/") ? path + "index.html" : path));
      if (file !== site && !file.startsWith(site + sep)) throw Object.assign(new Error("outside"), {code: "ENOENT"});
      const info = await stat(file);
      const key = `${file}:${info.mtimeMs}`;
      const headers = {"Content-Type": kTypes[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache"};
      let body = await readFile(file);
      if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        if (!compressed.has(key)) compressed.set(key, gzipSync(body, {level: 6}));
        body = compressed.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch (error) {
      response.writeHead(error.code === "ENOENT" || error.code === "EISDIR" ? 404 : 500, {"Content-Type": "text/plain"});
      response.end("not found\n");
    }
  });
  await new Promise((done) => server.listen(port, "127.0.0.1", done));
  return {server, url: `http://127.0.0.1:${server.address().port}/`};
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  const {url} = await serveSite(root, Number(port || 8765));
  console.log(`Quillmoor is served at ${url} (Ctrl+C stops)`);
}
