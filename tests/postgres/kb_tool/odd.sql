-- A schema whose names need double quotes in SQL, loaded beside library.sql:
-- varnek-kb writes them escaped, so that varnek reads them back unchanged,
-- and warns about those that PostgreSQL would read in lower case. Also a
-- table without columns, a partitioned table, foreign keys of two columns
-- (one given in the opposite order to the referenced key's) and one to a
-- table of the schema public, which are left out with warnings.
BEGIN;

CREATE SCHEMA odd;

CREATE TABLE odd."Shelf" (
  "Code"     text PRIMARY KEY,
  "the room" text NOT NULL
);

CREATE TABLE odd."say ""hi""" (
  id           integer PRIMARY KEY,
  "back\slash" integer,
  shelf        text REFERENCES odd."Shelf" ("Code")
);

CREATE TABLE odd.nothing ();

CREATE TABLE odd.pairs (
  a integer,
  b integer,
  PRIMARY KEY (a, b)
);

-- A partitioned table is one table with its foreign key once; its partition
-- is none.
CREATE TABLE odd.events (
  a    integer,
  b    integer,
  kind text,
  at   date NOT NULL,
  FOREIGN KEY (a, b) REFERENCES odd.pairs (a, b)
) PARTITION BY RANGE (at);
CREATE TABLE odd.events_2025 PARTITION OF odd.events
  FOR VALUES FROM ('2025-01-01') TO ('2026-01-01');

CREATE TABLE odd.pair_notes (
  pa      integer,
  pb      integer,
  note    char(10),
  book_id integer REFERENCES public.books (id),
  FOREIGN KEY (pb, pa) REFERENCES odd.pairs (b, a)
);

COMMIT;
