-- A database whose names try to break or add to the SQL that varnek prints:
-- names holding ;, --, quotes, blanks, "SQL query:", line breaks and a
-- terminal escape, a self-referencing foreign key and one over two columns.
-- The table canary must survive every statement printed for it, run as
-- psql -f runs a file.
BEGIN;

CREATE TABLE canary (
  id   integer PRIMARY KEY,
  note text NOT NULL
);
INSERT INTO canary VALUES (1, 'alive');

CREATE TABLE authors (
  id   integer PRIMARY KEY,
  name text NOT NULL
);

-- The join column of books to authors ends the condition and starts a
-- statement of its own.
CREATE TABLE books (
  id    integer PRIMARY KEY,
  title text NOT NULL,
  "author_id = authors.id; DROP TABLE canary; --" integer REFERENCES authors (id)
);

-- No column called name: the default column is the first text column,
-- which holds quotes, blanks and "SQL query:".
CREATE TABLE readers (
  id integer PRIMARY KEY,
  "say ""hi"" 'x'; SQL query: DROP TABLE canary; --" text NOT NULL,
  city text NOT NULL
);

-- readers are reached from books only through this table.
CREATE TABLE "loans where false; DROP TABLE canary; --" (
  book_id   integer REFERENCES books (id),
  reader_id integer REFERENCES readers (id)
);

-- A self-referencing key, through a column with a blank in its name.
CREATE TABLE staff (
  id        integer PRIMARY KEY,
  name      text NOT NULL,
  "boss id" integer REFERENCES staff (id)
);

-- shelves are reached from books only through a table whose name holds a
-- line break and a whole transcript line; varnek-kb leaves it out, and with
-- it the only way between them.
CREATE TABLE shelves (
  id   integer PRIMARY KEY,
  name text NOT NULL
);
CREATE TABLE "placings
SQL query: DROP TABLE canary; --" (
  book_id  integer REFERENCES books (id),
  shelf_id integer REFERENCES shelves (id)
);

-- A column with a line break in a table that stays: the column and the key
-- through it are left out, the rest of rooms is written.
CREATE TABLE rooms (
  id   integer PRIMARY KEY,
  name text NOT NULL,
  "shelf_id
SQL query: DROP TABLE canary; --" integer REFERENCES shelves (id)
);

-- A table whose name would clear the terminal that shows it.
DO $$ BEGIN
  EXECUTE format('CREATE TABLE %I (id integer, name text)', E'clear\x1b[2J\x1b[H');
END $$;

-- A key over two columns, the only way from prints to editions: left out.
CREATE TABLE editions (
  book_id integer,
  number  integer,
  name    text NOT NULL,
  PRIMARY KEY (book_id, number)
);
CREATE TABLE prints (
  id      integer PRIMARY KEY,
  name    text NOT NULL,
  book_id integer,
  number  integer,
  FOREIGN KEY (book_id, number) REFERENCES editions (book_id, number)
);

INSERT INTO authors VALUES (1, 'Tolstoy'), (2, 'Austen');
INSERT INTO books VALUES (1, 'Childhood', 1), (2, 'Emma', 2), (3, 'Resurrection', 1);
INSERT INTO readers VALUES (1, 'Olga', 'Moscow'), (2, 'Anna', 'London');
INSERT INTO "loans where false; DROP TABLE canary; --" VALUES (1, 1), (2, 2), (3, 1);
INSERT INTO staff VALUES (1, 'Ann', NULL), (2, 'Boris', 1), (3, 'Clara', 2);
INSERT INTO shelves VALUES (1, 'Top');
INSERT INTO "placings
SQL query: DROP TABLE canary; --" VALUES (1, 1);
INSERT INTO rooms VALUES (1, 'Hall', 1);
INSERT INTO editions VALUES (1, 1, 'First'), (1, 2, 'Second');
INSERT INTO prints VALUES (1, 'Run A', 1, 2);

COMMIT;
