-- A small library database, unlike the shop in every name, for varnek-kb:
--   * books has no column called name, so its default column is its first
--     text column, title (a varchar);
--   * readers has the text column city before name, and name is still its
--     default column;
--   * loans has no text column, so it has no default column;
--   * readers are reached from books only through loans, and from authors
--     only through loans and books;
--   * a dropped column, a view and the tables of other schemas make no facts.
BEGIN;

CREATE TABLE authors (
  id      integer PRIMARY KEY,
  name    text NOT NULL,
  country text NOT NULL
);

CREATE TABLE books (
  id        integer PRIMARY KEY,
  isbn      text,
  title     varchar(80) NOT NULL,
  year      text NOT NULL,
  author_id integer NOT NULL REFERENCES authors (id)
);
ALTER TABLE books DROP COLUMN isbn;

CREATE TABLE readers (
  id   integer PRIMARY KEY,
  city text NOT NULL,
  name text NOT NULL
);

CREATE TABLE loans (
  book_id   integer NOT NULL REFERENCES books (id),
  reader_id integer NOT NULL REFERENCES readers (id),
  due       date NOT NULL,
  PRIMARY KEY (book_id, reader_id)
);

CREATE VIEW overdue AS SELECT * FROM loans WHERE due < DATE '2025-01-01';

INSERT INTO authors (id, name, country) VALUES
  (1, 'Tolstoy',    'Russia'),
  (2, 'Dostoevsky', 'Russia'),
  (3, 'Austen',     'England');

INSERT INTO books (id, title, year, author_id) VALUES
  (1, 'Childhood',    '1852', 1),
  (2, 'Resurrection', '1899', 1),
  (3, 'Idiot',        '1869', 2),
  (4, 'Demons',       '1872', 2),
  (5, 'Emma',         '1815', 3),
  (6, 'Persuasion',   '1817', 3);

INSERT INTO readers (id, city, name) VALUES
  (1, 'Moscow', 'Olga'),
  (2, 'Kazan',  'Ivan'),
  (3, 'Moscow', 'Petr'),
  (4, 'London', 'Anna');

INSERT INTO loans (book_id, reader_id, due) VALUES
  (3, 1, '2025-03-01'),
  (3, 2, '2025-03-08'),
  (5, 1, '2024-12-20'),
  (2, 3, '2025-02-11'),
  (4, 4, '2025-01-15'),
  (6, 4, '2025-01-15');

COMMIT;
