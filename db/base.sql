/*
 * Base schema of the shared database BD.FDB.
 *
 * Fed to isql right after "create database ... default character set
 * ISO8859_1", so every text column stores one byte a character and any byte
 * 0x01-0xFF that a device sends comes back unchanged.
 *
 * This is the layout of a database file before the console's start-up
 * upgrade: the columns that the console adds (upgrade.sql) are absent, and
 * the two triggers whose bodies the console rewrites (EVENTOS_BI and
 * CLIENTE_BIU0) have their older bodies. base.sql followed by upgrade.sql is
 * the schema the programs use.
 *
 * Text columns are VARCHAR, never CHAR, so that short and empty values come
 * back as written, without blank padding.
 */

/* ------------------------------------------------------------------------
 * Generators
 * ------------------------------------------------------------------------ */

/* Event numbers (EVENTOS.ID). */
CREATE SEQUENCE GEN_ID_EVENTOS;
/* Quotas handed to replica clients: the position of their mark in
   EVENTOS.REPLICACAO, so the first one handed out is 1. */
CREATE SEQUENCE GEN_ID_COTA;
/* Row numbers of CLIENTE.ID. */
CREATE SEQUENCE GEN_ID_CLIENTE;
/* USUARIO.ID: the first user registered gets 1 and is the master user. */
CREATE SEQUENCE GEN_ID_USUARIO;
/* URL.ID: rows 0 and 1 are shipped below; sites added later get 2, 3, ... */
CREATE SEQUENCE GEN_ID_URL;

/* ------------------------------------------------------------------------
 * Devices
 * ------------------------------------------------------------------------ */

/* One row per device that ever identified itself to the receiver, keyed by
   the key the receiver derives from the device's identifiers: its serial
   number, its IMEI followed by its MAC, or its 6-character identifier.
   The state columns hold the words the receiver writes (ACIONADA /
   DESACIONADA, ARMADA / DESARMADA, ABERTA / FECHADA, yes / no words, GPRS /
   ETHERNET, carrier names, signal level digits) or '?' when unknown; each
   is wide enough for the longest of its words. */
CREATE TABLE CLIENTE (
  ID_PRODUTO                  VARCHAR(32) NOT NULL,
  IMEI                        VARCHAR(15),
  MAC                         VARCHAR(17),
  CONTA_A                     VARCHAR(8),
  CONTA_B                     VARCHAR(8),
  STATUS                      VARCHAR(10),
  SITUACAO                    VARCHAR(10),
  NOME                        VARCHAR(50),
  TELEFONE                    VARCHAR(20),
  TIPO                        VARCHAR(20),
  VERSAO                      VARCHAR(5),
  TIMEOUT_KEEP_ALIVE_GPRS     INTEGER,
  TIMEOUT_KEEP_ALIVE_ETHERNET INTEGER,
  TIMEOUT_DESCONECTAR         INTEGER,
  PGM1                        VARCHAR(15),
  PGM2                        VARCHAR(15),
  ENT1                        VARCHAR(15),
  ENT2                        VARCHAR(15),
  SIMCARD                     VARCHAR(5),
  DOWNLOAD                    VARCHAR(5),
  NIVEL_SINAL                 VARCHAR(5),
  PART_A                      VARCHAR(10),
  PART_B                      VARCHAR(10),
  SIRENE_A                    VARCHAR(15),
  PROBLEMA                    VARCHAR(50),
  SIRENE_B                    VARCHAR(15),
  PARTICIONADO                VARCHAR(5),
  VIA                         VARCHAR(10),
  OPERADORA                   VARCHAR(15),
  FREQUENCIA                  VARCHAR(15),
  IP                          VARCHAR(5),
  FALHA_KEEP_ALIVE            VARCHAR(1),
  ID                          INTEGER,
  CONSTRAINT PK_CLIENTE PRIMARY KEY (ID_PRODUTO)
);

/* The receiver finds a device's last event number by IMEI and MAC; the
   console filters the device list by situation and status and looks for
   pending devices. */
CREATE INDEX IDX_CLIENTE_IMEI_MAC ON CLIENTE (IMEI, MAC);
CREATE INDEX IDX_CLIENTE_SITUACAO ON CLIENTE (SITUACAO);
CREATE INDEX IDX_CLIENTE_STATUS ON CLIENTE (STATUS);

/* ------------------------------------------------------------------------
 * Events
 * ------------------------------------------------------------------------ */

/* Events reported by devices and events the system raises itself (CONTROLE
   'I'). ENVIADO 'T' once the monitoring software acknowledged the event;
   HAB_ENVIAR 'F' for an event that is not to be forwarded. */
CREATE TABLE EVENTOS (
  ID          INTEGER NOT NULL,
  CONTA       VARCHAR(10),
  EVENTO      VARCHAR(4),
  USUARIO     VARCHAR(3),
  PARTICAO    VARCHAR(2),
  ENVIADO     VARCHAR(1) DEFAULT 'F',
  DATA_HORA   TIMESTAMP,
  DESCRICAO   VARCHAR(50),
  CONTROLE    VARCHAR(1),
  IMEI        VARCHAR(15),
  MAC         VARCHAR(17),
  NOME        VARCHAR(50),
  VIA         VARCHAR(10),
  REPLICACAO  VARCHAR(20),
  HAB_ENVIAR  VARCHAR(1),
  CONSTRAINT PK_EVENTOS PRIMARY KEY (ID)
);

/* The transmitter takes the lowest pending id (ENVIADO 'F', HAB_ENVIAR
   'T'); the console counts the sent events; reports order by date. */
CREATE INDEX IDX_EVENTOS_PENDENTES ON EVENTOS (ENVIADO, HAB_ENVIAR, ID);
CREATE INDEX IDX_EVENTOS_DATA_HORA ON EVENTOS (DATA_HORA);
/* The console reads the newest events (and their number) every second; the
   console also creates this index in an older file that lacks it. */
CREATE DESCENDING INDEX IDX_EVENTOS_ID_DESC ON EVENTOS (ID);

/* Codes under which the system's own events are stored, whether each may be
   forwarded (the PERMISSAO_ column of a code), and the account, partition
   and zone they carry. One row. */
CREATE TABLE EVENTOS_INTERNOS (
  FALHA_KEEP_ALIVE                VARCHAR(4),
  REST_KEEP_ALIVE                 VARCHAR(4),
  IMEI_LIBERADO                   VARCHAR(4),
  IMEI_BLOQUEADO                  VARCHAR(4),
  CONFIG_RX_IP_ALTERADO           VARCHAR(4),
  FALHA_PC                        VARCHAR(4),
  REST_PC                         VARCHAR(4),
  FALHA_CONEXAO                   VARCHAR(4),
  REST_CONEXAO                    VARCHAR(4),
  RESET_SISTEMA                   VARCHAR(4),
  CLIENTE_DESCONEC_SERV           VARCHAR(4),
  IMEI_PENDENTE                   VARCHAR(4),
  PARTICAO                        VARCHAR(2),
  ZONA                            VARCHAR(3),
  CONTA                           VARCHAR(4),
  PERMISSAO_FALHA_KEEP_ALIVE      VARCHAR(1),
  PERMISSAO_REST_KEEP_ALIVE       VARCHAR(1),
  PERMISSAO_IMEI_LIBERADO         VARCHAR(1),
  PERMISSAO_IMEI_BLOQUEADO        VARCHAR(1),
  PERMISSAO_CONFIG_RX_IP_ALTERADO VARCHAR(1),
  PERMISSAO_FALHA_PC              VARCHAR(1),
  PERMISSAO_REST_PC               VARCHAR(1),
  PERMISSAO_FALHA_CONEXAO         VARCHAR(1),
  PERMISSAO_REST_CONEXAO          VARCHAR(1),
  PERMISSAO_RESET_SISTEMA         VARCHAR(1),
  PERMISSAO_CLIENTE_DESCONEC_SERV VARCHAR(1),
  PERMISSAO_IMEI_PENDENTE         VARCHAR(1)
);

/* Text and forwarding flag of the event codes that panels send. */
CREATE TABLE EVENTOS_EXTERNOS (
  COD_EVENTO  VARCHAR(4) NOT NULL,
  DESCRICAO   VARCHAR(50),
  ENVIAR      VARCHAR(1),
  CONSTRAINT PK_EVENTOS_EXTERNOS PRIMARY KEY (COD_EVENTO)
);

/* ------------------------------------------------------------------------
 * Settings
 * ------------------------------------------------------------------------ */

/* Settings shared by the console and the receiver. One row. Flags are 'T'
   or 'F'; times are minutes. */
CREATE TABLE CONFIGURACAO (
  PORTA                           INTEGER,
  TIMEOUT_KEEP_ALIVE_GPRS_DEFAULT INTEGER,
  TIMEOUT_KEEP_ALIVE_ETHE_DEFAULT INTEGER,
  TIMEOUT_DESCONECTAR_DEFAULT     INTEGER,
  LIBERAR_DISP_AUTOMATICAMENTE    VARCHAR(1),
  ENDERECO_IP_SERVIDOR            VARCHAR(50),
  ALARME_FALHA_INTERNET_ATIVADO   VARCHAR(1),
  ALARME_FALHA_COM_SERIAL_ATIVADO VARCHAR(1),
  ALARME_DISP_PENDENTE_ATIVADO    VARCHAR(1),
  AVISO_CHEGADA_EVENTOS           VARCHAR(5),
  INICIAR_COM_WINDOWS_ATIVADO     VARCHAR(1),
  ALARME_FALHA_SERVICO_ATIVADO    VARCHAR(1),
  GERENCIAMENTO_DE_USUARIOS_HAB   VARCHAR(1)
);

/* Serial link to the monitoring software. One row. STOPBIT, PARIDADE and
   PROTOCOLO hold ordinals; the heartbeat values are seconds. */
CREATE TABLE MONITORAMENTO (
  PORTA_SERIAL              INTEGER,
  COMUNICACAO_ATIVADA       VARCHAR(1),
  NUM_RECEPTORA             VARCHAR(2),
  GRUPO_RECEPTORA           VARCHAR(1),
  BAUDRATE                  INTEGER,
  DATABITS                  INTEGER,
  STOPBIT                   INTEGER,
  PARIDADE                  INTEGER,
  PROTOCOLO                 INTEGER,
  FORMATO_DATA_MCDI         VARCHAR(5),
  SOFTWARE_SSM              VARCHAR(1),
  FREQ_HEARTBEAT            INTEGER,
  FREQ_HEARTBEAT_APOS_FALHA INTEGER,
  NUM_TENTATIVAS_HEARTBEAT  INTEGER,
  CARACTERE_RESPOSTA        VARCHAR(1)
);

/* Failure flags: FALHA_COMUNICACAO of the serial link to the monitoring
   software (written by the transmitter), FALHA_INTERNET of the console's
   internet link. One row. */
CREATE TABLE STATUS (
  FALHA_COMUNICACAO VARCHAR(1),
  FALHA_INTERNET    VARCHAR(1)
);

/* Header printed on event reports; LOGO holds a bitmap. One row. */
CREATE TABLE CABECALHORELATORIO (
  NOME      VARCHAR(60),
  CIDADE    VARCHAR(40),
  TELEFONE  VARCHAR(20),
  LOGO      BLOB SUB_TYPE 0
);

/* Sites that the console's internet watch tests. */
CREATE TABLE URL (
  ID        INTEGER NOT NULL,
  ENDERECO  VARCHAR(50) NOT NULL,
  CONSTRAINT PK_URL PRIMARY KEY (ID)
);

/* ------------------------------------------------------------------------
 * Users and profiles of the console
 * ------------------------------------------------------------------------ */

/* SENHA is the MD5 of the password as 32 hexadecimal digits. */
CREATE TABLE USUARIO (
  ID      INTEGER NOT NULL,
  LOGIN   VARCHAR(15),
  SENHA   VARCHAR(32),
  ACESSO  VARCHAR(50),
  NOME    VARCHAR(50),
  PERFIL  VARCHAR(15),
  CONSTRAINT PK_USUARIO PRIMARY KEY (ID)
);

CREATE TABLE PERFIL (
  NOME    VARCHAR(15) NOT NULL,
  ACESSO  VARCHAR(100),
  CONSTRAINT PK_PERFIL PRIMARY KEY (NOME)
);

/* ------------------------------------------------------------------------
 * Views the console counts with (each answers one row, one column)
 * ------------------------------------------------------------------------ */

CREATE VIEW NUMBEROFCLIENTS (QTDE) AS
  SELECT COUNT(*) FROM CLIENTE;

CREATE VIEW ONLINENUMBERS (QTDE) AS
  SELECT COUNT(*) FROM CLIENTE WHERE STATUS = 'ON-LINE';

/* Every device that is not on line, whatever its status text, so that the
   on-line and off-line counts add up to the total. */
CREATE VIEW OFFLINENUMBERS (QTDE) AS
  SELECT COUNT(*) FROM CLIENTE WHERE STATUS IS DISTINCT FROM 'ON-LINE';

CREATE VIEW NUMBEROFEVENTS (QTDE) AS
  SELECT COUNT(*) FROM EVENTOS;

COMMIT;

SET TERM ^ ;

/* ------------------------------------------------------------------------
 * Procedures
 * ------------------------------------------------------------------------ */

/* The receiver marks every device off line when it starts and when it
   ends; CLIENTE_BIU0 then clears the state columns of every row. */
CREATE PROCEDURE MAKE_ALL_OFFLINE
AS
BEGIN
  UPDATE CLIENTE SET STATUS = 'OFF-LINE';
END^

/* The console releases every device that waits for release. */
CREATE PROCEDURE LIBERAR_DISPOSITIVOS_PENDENTES
AS
BEGIN
  UPDATE CLIENTE SET SITUACAO = 'LIBERADO' WHERE SITUACAO = 'PENDENTE';
END^

/* ------------------------------------------------------------------------
 * Triggers that assign keys
 * ------------------------------------------------------------------------ */

/* Older body of the event insert trigger: it only numbers the event. The
   console rewrites it at start (upgrade.sql). */
CREATE TRIGGER EVENTOS_BI FOR EVENTOS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = GEN_ID(GEN_ID_EVENTOS, 1);
END^

/* Older body of the device trigger: a row written off line shows '?' in the
   state columns of this layout (two partitions) and '0' as signal level.
   The console rewrites it at start for all sixteen partitions
   (upgrade.sql). */
CREATE TRIGGER CLIENTE_BIU0 FOR CLIENTE
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.STATUS = 'OFF-LINE') THEN
  BEGIN
    NEW.PGM1 = '?';
    NEW.PGM2 = '?';
    NEW.ENT1 = '?';
    NEW.ENT2 = '?';
    NEW.SIMCARD = '?';
    NEW.DOWNLOAD = '?';
    NEW.NIVEL_SINAL = '0';
    NEW.PART_A = '?';
    NEW.PART_B = '?';
    NEW.SIRENE_A = '?';
    NEW.PROBLEMA = '?';
    NEW.SIRENE_B = '?';
    NEW.PARTICIONADO = '?';
    NEW.VIA = '?';
    NEW.OPERADORA = '?';
    NEW.FREQUENCIA = '?';
    NEW.IP = '?';
  END
END^

/* Numbers a new device row. Kept apart from CLIENTE_BIU0, whose body the
   console replaces. */
CREATE TRIGGER CLIENTE_BI1 FOR CLIENTE
ACTIVE BEFORE INSERT POSITION 1
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = GEN_ID(GEN_ID_CLIENTE, 1);
END^

CREATE TRIGGER USUARIO_BI0 FOR USUARIO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = GEN_ID(GEN_ID_USUARIO, 1);
END^

CREATE TRIGGER URL_BI0 FOR URL
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.ID IS NULL) THEN
    NEW.ID = GEN_ID(GEN_ID_URL, 1);
END^

/* ------------------------------------------------------------------------
 * Triggers that post database events (delivered to the listeners when the
 * writing transaction commits)
 * ------------------------------------------------------------------------ */

/* New, changed (sent, dropped, replicated) and purged events. */
CREATE TRIGGER EVENTOS_AIUD0 FOR EVENTOS
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  POST_EVENT 'EVENTOS';
END^

CREATE TRIGGER CLIENTE_AIUD0 FOR CLIENTE
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  POST_EVENT 'CLIENTE';
END^

/* Event texts and forwarding: the receiver keeps them in memory and reads
   them again when they change. */
CREATE TRIGGER EVENTOS_EXTERNOS_AIUD0 FOR EVENTOS_EXTERNOS
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  POST_EVENT 'EVENTOS_EXTERNOS';
END^

CREATE TRIGGER CONFIGURACAO_AIU0 FOR CONFIGURACAO
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
  POST_EVENT 'CONFIG';
END^

CREATE TRIGGER MONITORAMENTO_AIU0 FOR MONITORAMENTO
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
  POST_EVENT 'MONIT';
END^

CREATE TRIGGER URL_AIUD0 FOR URL
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
BEGIN
  POST_EVENT 'URL';
END^

/* The serial link to the monitoring software failed or came back: posted
   only when FALHA_COMUNICACAO changes. */
CREATE TRIGGER STATUS_AIU0 FOR STATUS
ACTIVE AFTER INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.FALHA_COMUNICACAO IS DISTINCT FROM OLD.FALHA_COMUNICACAO) THEN
  BEGIN
    IF (NEW.FALHA_COMUNICACAO = 'T') THEN
      POST_EVENT 'FALHA DE PC';
    ELSE IF (NEW.FALHA_COMUNICACAO = 'F') THEN
      POST_EVENT 'RESTAURACAO DE PC';
  END
END^

SET TERM ; ^

COMMIT;

/* ------------------------------------------------------------------------
 * Shipped rows
 * ------------------------------------------------------------------------ */

/* Device port 2033 (the programmers' port is then 2034); new devices are
   released at once; keep-alive fault after 10 minutes on GPRS and 5 on
   Ethernet, disconnection 1 minute later; failure alarms on; the arrival
   sound only while the serial link to the monitoring software has failed;
   no login until user management is switched on. */
INSERT INTO CONFIGURACAO (
  PORTA, TIMEOUT_KEEP_ALIVE_GPRS_DEFAULT, TIMEOUT_KEEP_ALIVE_ETHE_DEFAULT,
  TIMEOUT_DESCONECTAR_DEFAULT, LIBERAR_DISP_AUTOMATICAMENTE,
  ENDERECO_IP_SERVIDOR, ALARME_FALHA_INTERNET_ATIVADO,
  ALARME_FALHA_COM_SERIAL_ATIVADO, ALARME_DISP_PENDENTE_ATIVADO,
  AVISO_CHEGADA_EVENTOS, INICIAR_COM_WINDOWS_ATIVADO,
  ALARME_FALHA_SERVICO_ATIVADO, GERENCIAMENTO_DE_USUARIOS_HAB)
VALUES (
  2033, 10, 5,
  1, 'T',
  '127.0.0.1', 'T',
  'T', 'T',
  'FALHA', 'F',
  'T', 'F');

/* Sur-Gard at 9600 8N1 on the lowest serial port present (0), receiver 01
   line 1, a heartbeat every 30 s (every 10 s after one went unanswered),
   failure after 3 unanswered heartbeats; acknowledgement byte ACK. */
INSERT INTO MONITORAMENTO (
  PORTA_SERIAL, COMUNICACAO_ATIVADA, NUM_RECEPTORA, GRUPO_RECEPTORA,
  BAUDRATE, DATABITS, STOPBIT, PARIDADE, PROTOCOLO, FORMATO_DATA_MCDI,
  SOFTWARE_SSM, FREQ_HEARTBEAT, FREQ_HEARTBEAT_APOS_FALHA,
  NUM_TENTATIVAS_HEARTBEAT, CARACTERE_RESPOSTA)
VALUES (
  0, 'T', '01', '1',
  9600, 8, 0, 0, 0, 'DD/MM',
  'F', 30, 10,
  3, ASCII_CHAR(6));

/* The default code of every kind of internal event, all forwarded. */
INSERT INTO EVENTOS_INTERNOS (
  FALHA_KEEP_ALIVE, REST_KEEP_ALIVE, IMEI_LIBERADO, IMEI_BLOQUEADO,
  CONFIG_RX_IP_ALTERADO, FALHA_PC, REST_PC, FALHA_CONEXAO, REST_CONEXAO,
  RESET_SISTEMA, CLIENTE_DESCONEC_SERV, IMEI_PENDENTE,
  PARTICAO, ZONA, CONTA,
  PERMISSAO_FALHA_KEEP_ALIVE, PERMISSAO_REST_KEEP_ALIVE,
  PERMISSAO_IMEI_LIBERADO, PERMISSAO_IMEI_BLOQUEADO,
  PERMISSAO_CONFIG_RX_IP_ALTERADO, PERMISSAO_FALHA_PC, PERMISSAO_REST_PC,
  PERMISSAO_FALHA_CONEXAO, PERMISSAO_REST_CONEXAO, PERMISSAO_RESET_SISTEMA,
  PERMISSAO_CLIENTE_DESCONEC_SERV, PERMISSAO_IMEI_PENDENTE)
VALUES (
  '1250', '3250', '1251', '3251',
  '3252', '1255', '3255', '1254', '3254',
  '3253', '1256', '1257',
  '00', '000', '0000',
  'T', 'T',
  'T', 'T',
  'T', 'T', 'T',
  'T', 'T', 'T',
  'T', 'T');

INSERT INTO STATUS (FALHA_COMUNICACAO, FALHA_INTERNET) VALUES ('F', 'F');

/* Placeholder header texts for the installation to replace; no logo. */
INSERT INTO CABECALHORELATORIO (NOME, CIDADE, TELEFONE)
VALUES ('NOME DA EMPRESA', 'CIDADE', '(00) 0000-0000');

/* The two fixed test sites; the settings page lists only the rows above 1. */
INSERT INTO URL (ID, ENDERECO) VALUES (0, 'http://www.google.com');
INSERT INTO URL (ID, ENDERECO) VALUES (1, 'http://www.cloudflare.com');
SET GENERATOR GEN_ID_URL TO 1;

COMMIT;
