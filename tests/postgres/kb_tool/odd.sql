-- A schema whose names need double quotes in SQL, loaded beside library.sql:
-- varnek-kb writes them escaped, so that varnek reads them back unchanged,
-- and warns about them. Also a table without columns, a foreign key of two
-- columns given in the opposite order to the referenced key's, and one to a
-- table of the schema public, which is left out.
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

CREATE TABLE odd.pair_notes (
  pa      integer,
  pb      integer,
  note    char(10),
  book_id integer REFERENCES public.books (id),
  FOREIGN KEY (pb, pa) REFERENCES odd.pairs (b, a)
);

COMMIT;
