// The page's script and style sheet, served beside the page.
#include "web/page.h"

namespace varnek::web {
namespace {

// Every text from an answer goes in through textContent, so that no question,
// name, message or cell is ever read as markup.
constexpr std::string_view kScript = R"js("use strict";
(function () {
  const form = document.getElementById("ask");
  const input = document.getElementById("question");
  const answers = document.getElementById("answers");
  const status = document.getElementById("status");

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // Each cell takes its direction from its own text, so that right-to-left
  // text, or a direction control, turns nothing around outside it. Cells of
  // number columns are aligned right. A cell's text wraps at 40 em, inside
  // words too, so that no cell widens the page.
  function rowsTable(columns, numeric, rows) {
    const table = element("table", "rows");
    const head = table.createTHead().insertRow();
    columns.forEach(function (name, c) {
      const th = element("th", numeric[c] ? "number" : null, name);
      th.dir = "auto";
      head.appendChild(th);
    });
    const body = table.createTBody();
    for (const row of rows) {
      const line = body.insertRow();
      row.forEach(function (cell, c) {
        const classes = (numeric[c] ? "number " : "") + (cell === null ? "null" : "");
        const td = element("td", classes.trim() || null);
        td.dir = "auto";
        td.appendChild(element("div", "cell", cell === null ? "" : cell));
        line.appendChild(td);
      });
    }
    return table;
  }

  function show(answer) {
    const item = element("li", "answer");
    const question = element("p", "question", answer.question);
    question.dir = "auto";
    item.appendChild(question);
    if (answer.sql !== null) item.appendChild(element("pre", "sql", answer.sql));
    if (answer.messages !== "" || answer.sql === null) {
      const text = answer.messages !== "" ? answer.messages : "The question could not be translated.";
      item.appendChild(element("pre", "messages", text));
    }
    if (answer.messages_omitted) {
      item.appendChild(element("p", "note", answer.messages_omitted + " more bytes of messages not shown."));
    }
    if (typeof answer.error === "string") {
      item.appendChild(element("p", "error", "Database error: " + answer.error));
    } else if (Array.isArray(answer.columns)) {
      if (answer.rows.length > 0) {
        item.appendChild(rowsTable(answer.columns, answer.numeric, answer.rows));
      }
      const count = answer.rows.length + answer.more;
      let footer = "(" + count + (count === 1 ? " row)" : " rows)");
      if (answer.more > 0) footer += ", the first " + answer.rows.length + " shown";
      item.appendChild(element("p", "footer", footer));
    }
    answers.insertBefore(item, answers.firstChild);
  }

  // An example question is asked as if typed.
  for (const example of document.querySelectorAll("button.example")) {
    example.addEventListener("click", function () {
      input.value = example.textContent;
      form.requestSubmit();
    });
  }

  form.addEventListener("submit", async function (event) {
    event.preventDefault();
    status.textContent = "Asking\u2026";
    try {
      const response = await fetch("/api/question", {
        method: "POST",
        headers: {"Content-Type": "application/json"},
        body: JSON.stringify({question: input.value}),
      });
      const answer = await response.json();
      if (!response.ok) {
        status.textContent = answer.error || ("The server answered " + response.status);
        return;
      }
      status.textContent = "";
      show(answer);
      input.select();
    } catch (error) {
      status.textContent = "No answer: " + error.message;
    }
  });
})();
)js";

constexpr std::string_view kStyle =
    R"css(body { font-family: sans-serif; margin: 2em auto; max-width: 60em; padding: 0 1em; color: #222; }
h1 { font-size: 1.4em; }
h2 { font-size: 1.1em; }
form { display: flex; gap: 0.5em; }
#question { flex: 1; font-size: 1.1em; padding: 0.3em; }
button { font-size: 1.1em; }
#status { color: #a00; min-height: 1.2em; }
#answers { list-style: none; padding: 0; }
.answer { border-top: 1px solid #ccc; padding: 0.5em 0; }
.question { font-weight: bold; margin: 0.2em 0; overflow-wrap: anywhere; unicode-bidi: isolate; }
#examples { color: #444; }
button.example { font-size: 0.95em; margin: 0.15em 0; }
bdi { unicode-bidi: isolate; }
pre { font-family: monospace; white-space: pre-wrap; word-break: break-all; padding: 0.4em; margin: 0.3em 0; }
.sql { background: #eef4ee; }
.messages { background: #f8eeee; }
.error { color: #a00; }
table.rows { border-collapse: collapse; font-family: monospace; }
table.rows th, table.rows td { border: 1px solid #bbb; padding: 0.15em 0.5em; text-align: start; white-space: pre; unicode-bidi: isolate; vertical-align: top; }
table.rows .cell { max-width: 40em; white-space: pre-wrap; overflow-wrap: anywhere; }
table.rows .number { text-align: right; }
td.null { background: #f4f4f4; }
.footer, .note { color: #555; margin: 0.2em 0; }
#hint { border-top: 2px solid #ccc; margin-top: 2em; color: #444; font-size: 0.9em; }
)css";

}  // namespace

// Returns a view of the static script text. The script finds the form by the ids ask, question,
// answers and status, and the buttons by the class example, so those names must match
// render_page's markup. It reads the answer's question, sql, messages, messages_omitted, error,
// columns, numeric, rows and more. For example, 3 rows with more = 7 give the footer "(10 rows),
// the first 3 shown". No copy is made, and the view stays valid for the program's whole run.
std::string_view page_script() { return kScript; }

// Like page_script, a view of constant text with static storage, valid for the program's whole
// run.
std::string_view page_style() { return kStyle; }

}  // namespace varnek::web
