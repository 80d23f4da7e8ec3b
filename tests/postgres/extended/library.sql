-- A lending library, named as people name their own tables: in the singular,
-- with keys called table_id, a link table between books and genres, a member
-- who referred another member, values of several words, with accents,
-- apostrophes, a slash, commas and a question sign, numbers and dates.
-- Questions in plain English about it are in questions.txt, with the rows
-- each must return in expected.txt.
--
-- What the rows are made of, to work the answers out by hand:
--   * books in three genres (The Third Policeman, At Swim-Two-Birds) and a
--     book in none (Sula);
--   * Siobhán has five loans, two of them of Ulysses, which is lent three
--     times in all, at two branches;
--   * the publisher Gyldendal has no books, and the branch Grünerløkka lends
--     none;
--   * the table event is joined to nothing;
--   * fines are charged on three loans, two on Liam's loan of Ulysses; the
--     column named total holds a fine's amount.
BEGIN;

CREATE TABLE city (
  city_id integer PRIMARY KEY,
  name    text NOT NULL,
  country text NOT NULL
);

CREATE TABLE branch (
  branch_id integer PRIMARY KEY,
  name      text NOT NULL,
  city_id   integer NOT NULL REFERENCES city (city_id),
  opened    date NOT NULL
);

CREATE TABLE publisher (
  publisher_id integer PRIMARY KEY,
  name         text NOT NULL,
  city_id      integer NOT NULL REFERENCES city (city_id)
);

-- An author may have had another author as mentor.
CREATE TABLE author (
  author_id integer PRIMARY KEY,
  name      text NOT NULL,
  country   text NOT NULL,
  born      integer NOT NULL,
  mentor_id integer REFERENCES author (author_id)
);

CREATE TABLE book (
  book_id          integer PRIMARY KEY,
  title            text NOT NULL,
  publication_year integer NOT NULL,
  price            numeric(6, 2) NOT NULL,
  pages            integer NOT NULL,
  author_id        integer NOT NULL REFERENCES author (author_id),
  publisher_id     integer NOT NULL REFERENCES publisher (publisher_id)
);

CREATE TABLE genre (
  genre_id integer PRIMARY KEY,
  name     text NOT NULL
);

CREATE TABLE book_genre (
  book_id  integer NOT NULL REFERENCES book (book_id),
  genre_id integer NOT NULL REFERENCES genre (genre_id),
  PRIMARY KEY (book_id, genre_id)
);

-- A member may have been referred by another member.
CREATE TABLE member (
  member_id   integer PRIMARY KEY,
  first_name  text NOT NULL,
  last_name   text NOT NULL,
  city_id     integer NOT NULL REFERENCES city (city_id),
  joined      date NOT NULL,
  referred_by integer REFERENCES member (member_id)
);

CREATE TABLE loan (
  loan_id   integer PRIMARY KEY,
  book_id   integer NOT NULL REFERENCES book (book_id),
  member_id integer NOT NULL REFERENCES member (member_id),
  branch_id integer NOT NULL REFERENCES branch (branch_id),
  loan_date date NOT NULL,
  due_date  date NOT NULL,
  status    text NOT NULL
);

CREATE TABLE review (
  review_id   integer PRIMARY KEY,
  book_id     integer NOT NULL REFERENCES book (book_id),
  member_id   integer NOT NULL REFERENCES member (member_id),
  rating      integer NOT NULL,
  comment     text NOT NULL,
  review_date date NOT NULL
);

-- What a loan cost its member beyond the loan itself.
CREATE TABLE fine (
  fine_id integer PRIMARY KEY,
  loan_id integer NOT NULL REFERENCES loan (loan_id),
  total   numeric(5, 2) NOT NULL,
  reason  text NOT NULL
);

-- Readings and talks: no key leads to or from them.
CREATE TABLE event (
  event_id   integer PRIMARY KEY,
  name       text NOT NULL,
  event_date date NOT NULL,
  seats      integer NOT NULL
);

INSERT INTO city (city_id, name, country) VALUES
  (1, 'São Paulo', 'Brazil'),
  (2, 'Zürich',    'Switzerland'),
  (3, 'Dublin',    'Ireland'),
  (4, 'New York',  'USA'),
  (5, 'Kraków',    'Poland'),
  (6, 'Oslo',      'Norway');

INSERT INTO branch (branch_id, name, city_id, opened) VALUES
  (1, 'Central Library',              3, '1998-03-14'),
  (2, 'St. Patrick''s Reading Room',  3, '2005-06-01'),
  (3, 'Biblioteca Mário de Andrade',  1, '1926-01-01'),
  (4, 'Seefeld',                      2, '2012-09-10'),
  (5, 'Brooklyn Heights',             4, '1962-11-20'),
  (6, 'Grünerløkka',                  6, '2019-05-17');

INSERT INTO publisher (publisher_id, name, city_id) VALUES
  (1, 'Penguin Classics',       4),
  (2, 'Faber & Faber',          3),
  (3, 'Companhia das Letras',   1),
  (4, 'Diogenes',               2),
  (5, 'Wydawnictwo Literackie', 5),
  (6, 'Gyldendal',              6);

INSERT INTO author (author_id, name, country, born, mentor_id) VALUES
  (1,  'Flann O''Brien',        'Ireland',     1911, NULL),
  (2,  'James Joyce',           'Ireland',     1882, NULL),
  (3,  'Samuel Beckett',        'Ireland',     1906, 2),
  (4,  'Clarice Lispector',     'Brazil',      1920, NULL),
  (5,  'Machado de Assis',      'Brazil',      1839, NULL),
  (6,  'Friedrich Dürrenmatt',  'Switzerland', 1921, NULL),
  (7,  'Max Frisch',            'Switzerland', 1911, 6),
  (8,  'Wisława Szymborska',    'Poland',      1923, NULL),
  (9,  'Stanisław Lem',         'Poland',      1921, NULL),
  (10, 'Ursula K. Le Guin',     'USA',         1929, NULL),
  (11, 'James Baldwin',         'USA',         1924, NULL),
  (12, 'Toni Morrison',         'USA',         1931, 11);

INSERT INTO book (book_id, title, publication_year, price, pages, author_id, publisher_id) VALUES
  (1,  'The Third Policeman',             1967, 12.50, 200, 1,  2),
  (2,  'At Swim-Two-Birds',               1939, 10.00, 218, 1,  1),
  (3,  'Ulysses',                         1922, 18.99, 730, 2,  1),
  (4,  'Dubliners',                       1914,  8.50, 152, 2,  1),
  (5,  'Waiting for Godot',               1953,  9.00, 110, 3,  2),
  (6,  'Molloy',                          1951, 11.25, 240, 3,  2),
  (7,  'The Hour of the Star',            1977,  9.75,  96, 4,  3),
  (8,  'Dom Casmurro',                    1899,  7.00, 256, 5,  3),
  (9,  'Memórias Póstumas de Brás Cubas', 1881,  7.50, 288, 5,  3),
  (10, 'Der Richter und sein Henker',     1950,  8.00, 128, 6,  4),
  (11, 'Homo Faber',                      1957, 10.50, 204, 7,  4),
  (12, 'Solaris',                         1961, 11.00, 204, 9,  5),
  (13, 'The Cyberiad',                    1965, 12.00, 295, 9,  5),
  (14, 'View with a Grain of Sand',       1995, 14.00, 160, 8,  5),
  (15, 'The Left Hand of Darkness',       1969,  9.99, 304, 10, 1),
  (16, 'A Wizard of Earthsea',            1968,  8.99, 183, 10, 1),
  (17, 'Go Tell It on the Mountain',      1953, 13.00, 226, 11, 1),
  (18, 'Beloved',                         1987, 15.00, 324, 12, 1),
  (19, 'Sula',                            1973, 11.50, 174, 12, 1);

INSERT INTO genre (genre_id, name) VALUES
  (1, 'Novel'),
  (2, 'Poetry'),
  (3, 'Drama'),
  (4, 'Science Fiction'),
  (5, 'Crime/Mystery'),
  (6, 'Comedy'),
  (7, 'Modernism'),
  (8, 'Fantasy');

INSERT INTO book_genre (book_id, genre_id) VALUES
  (1, 1), (1, 6), (1, 7),
  (2, 1), (2, 6), (2, 7),
  (3, 1), (3, 7),
  (4, 7),
  (5, 3), (5, 6),
  (6, 1), (6, 7),
  (7, 1),
  (8, 1),
  (9, 1), (9, 6),
  (10, 1), (10, 5),
  (11, 1),
  (12, 1), (12, 4),
  (13, 4), (13, 6),
  (14, 2),
  (15, 1), (15, 4),
  (16, 1), (16, 8),
  (17, 1),
  (18, 1);

INSERT INTO member (member_id, first_name, last_name, city_id, joined, referred_by) VALUES
  (1,  'Siobhán',     'Murphy',  3, '2019-01-15', NULL),
  (2,  'João',        'Silva',   1, '2020-03-02', NULL),
  (3,  'Mary Kate',   'O''Neill', 3, '2020-07-19', 1),
  (4,  'Zoë',         'Müller',  2, '2021-02-11', NULL),
  (5,  'Ana Beatriz', 'Souza',   1, '2021-05-30', 2),
  (6,  'Piotr',       'Nowak',   5, '2022-01-05', 4),
  (7,  'Liam',        'Byrne',   3, '2022-08-21', 1),
  (8,  'Grace',       'Chen',    4, '2023-04-09', 3),
  (9,  'Lukas',       'Meier',   2, '2023-10-30', 4),
  (10, 'Ingrid',      'Berg',    6, '2024-02-14', NULL);

INSERT INTO loan (loan_id, book_id, member_id, branch_id, loan_date, due_date, status) VALUES
  (1,  1,  1, 1, '2024-01-10', '2024-01-31', 'returned'),
  (2,  3,  1, 1, '2024-02-05', '2024-02-26', 'returned'),
  (3,  5,  1, 2, '2024-03-12', '2024-04-02', 'returned'),
  (4,  12, 1, 1, '2024-05-20', '2024-06-10', 'overdue'),
  (5,  3,  1, 2, '2024-07-01', '2024-07-22', 'out'),
  (6,  8,  2, 3, '2024-02-14', '2024-03-06', 'returned'),
  (7,  9,  2, 3, '2024-04-01', '2024-04-22', 'returned'),
  (8,  7,  5, 3, '2024-06-15', '2024-07-06', 'out'),
  (9,  1,  3, 2, '2024-03-03', '2024-03-24', 'returned'),
  (10, 10, 4, 4, '2024-01-22', '2024-02-12', 'returned'),
  (11, 11, 9, 4, '2024-05-05', '2024-05-26', 'out'),
  (12, 15, 8, 5, '2024-06-30', '2024-07-21', 'overdue'),
  (13, 18, 8, 5, '2024-07-04', '2024-07-25', 'out'),
  (14, 13, 6, 1, '2024-04-18', '2024-05-09', 'returned'),
  (15, 6,  7, 1, '2024-05-02', '2024-05-23', 'returned'),
  (16, 3,  7, 2, '2024-06-11', '2024-07-02', 'overdue');

INSERT INTO review (review_id, book_id, member_id, rating, comment, review_date) VALUES
  (1, 1,  1, 5, 'Mad and brilliant',      '2024-02-01'),
  (2, 3,  1, 4, 'Long but worth it',      '2024-03-01'),
  (3, 5,  7, 3, 'Nothing happens, twice', '2024-05-30'),
  (4, 1,  3, 4, 'Funny; very odd',        '2024-03-25'),
  (5, 12, 1, 5, 'The ocean thinks!',      '2024-06-12'),
  (6, 15, 8, 5, 'A classic',              '2024-07-20'),
  (7, 8,  2, 4, 'Capitu did it?',         '2024-03-10'),
  (8, 10, 4, 2, 'Too grim for me',        '2024-02-15'),
  (9, 18, 8, 5, 'Haunting',               '2024-07-26');

INSERT INTO fine (fine_id, loan_id, total, reason) VALUES
  (1, 4,  3.00, 'late'),
  (2, 12, 1.50, 'late'),
  (3, 16, 2.25, 'late'),
  (4, 16, 5.00, 'damaged'),
  (5, 2,  4.00, 'damaged');

INSERT INTO event (event_id, name, event_date, seats) VALUES
  (1, 'Bloomsday Reading', '2024-06-16', 80),
  (2, 'Poetry Night',      '2024-09-12', 40),
  (3, 'Meet the Author',   '2024-10-03', 120);

COMMIT;
